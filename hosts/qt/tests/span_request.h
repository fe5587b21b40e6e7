// Statistics requests as the tests make them: one of the views' spans, as `kestrana stats
// --span K` makes it, and the dates of two draws, as `--from` and `--to` do.
#pragma once

#include "app/stats_report.h"
#include "core/draw_calendar.h"

#include <cstdint>

namespace kr::qt::test {

inline StatsRequest SpanRequest(int span) {
    StatsRequest request;
    request.range = StatsRequest::Range::Span;
    request.span = span;
    return request;
}

// The draws from index first to index last, by their dates.
inline StatsRequest DrawsRequest(std::int32_t first, std::int32_t last) {
    StatsRequest request;
    request.range = StatsRequest::Range::Dates;
    const DrawDate from = ComputeDrawDate(first);
    const DrawDate to = ComputeDrawDate(last);
    request.from = {from.year, from.month, from.day, ""};
    request.to = {to.year, to.month, to.day, ""};
    return request;
}

} // namespace kr::qt::test
