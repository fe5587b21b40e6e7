// The statistics request of one of the views' spans, as `kestrana stats --span K` makes it.
#pragma once

#include "app/stats_report.h"

namespace kr::qt::test {

inline StatsRequest SpanRequest(int span) {
    StatsRequest request;
    request.range = StatsRequest::Range::Span;
    request.span = span;
    return request;
}

} // namespace kr::qt::test
