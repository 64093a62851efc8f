// Work shared out over threads: the rule for how many, and a loop that
// hands parts of the work to them. The reader, the selections and the
// search use both, so that they all share out alike.
#pragma once

#include "ThreadTeam.h"

#include <cstddef>

// The threads worth starting for work of the given size when each thread
// should have at least perThread of it: as many as the cores the process
// may run on (taskset can hold it to some), at most kMaxThreads, and one
// for small work, where starting threads costs more than it saves.
std::size_t ThreadsFor(std::size_t work, std::size_t perThread) noexcept;

// Runs work(part, worker) once for every part below parts, on up to
// threads threads (at most kMaxThreads), the caller's included, and
// returns when all have ended: the one and last step of a team of its own
// (ThreadTeam).
template <class Work, class Start = StartHelper>
void ForEachPart(std::size_t parts, std::size_t threads, Work&& work, Start start = {})
{
    ThreadTeam team(threads);
    team.LastStep(parts, work, start);
}
