// The running copy's side of a later start: a local socket beside the single-instance lock
// on which a later start asks for the window (see AskHolderToShow). Only the copy holding the
// lock listens, so the stale socket of a copy that ended may be removed before listening.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>

namespace kr::qt {

// Listens at socketPath; each complete kShowRequest calls show, then is answered with
// kShownAnswer. Anything else closes the connection unanswered. Null (and problem set to one
// line naming the path) when the socket cannot be made: the program then runs without it.
std::unique_ptr<QLocalServer> ServeShowRequests(const QString& socketPath,
                                                std::function<void()> show, QString& problem);

// Brings window to the front: out of the minimised state, raised and made active, with any
// modal dialog above it raised too.
void BringToFront(QWidget& window);

} // namespace kr::qt
