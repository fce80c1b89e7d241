#pragma once
// The status of a work order and of its process steps (`end_yn`), as the plant stores it, and
// the one reading of a stored value.
#include <QString>

namespace WorkStatus {

inline const QString NotStarted = QStringLiteral("1"); // 미완료: registered, no job yet
inline const QString Running = QStringLiteral("2");    // 진행중: a job started on it
inline const QString Finished = QStringLiteral("3");   // 완료: its job ended

enum class State { NotStarted, Running, Finished, Other };

// A stored value read as a state; blanks around it do not count, anything unknown is Other.
inline State of(const QString &stored)
{
    const QString s = stored.trimmed();
    if (s == NotStarted) return State::NotStarted;
    if (s == Running) return State::Running;
    if (s == Finished) return State::Finished;
    return State::Other;
}

} // namespace WorkStatus
