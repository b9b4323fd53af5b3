/*
 * Makes the levels of a run and hands them to a callback in index order, whatever the number of
 * jobs. One job works in this process; more are forked, each sending its levels as text lines
 * through its own pipe. The parent parks levels that arrive early in a map until their turn comes.
 * A refusal by the callback, a failed level or a worker ending early stops the run, and the
 * workers are reaped before the result is returned.
 */
#include "generator/leveltool/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>

#include "generator/leveltool/Progress.h"

namespace Game::leveltool {

namespace {
// How far ahead of the level handed over last a worker's levels may be read;
// beyond that its pipe fills and the worker waits.
constexpr int AHEAD_PER_JOB = 16;

// A worker's line: "index ok layout entry" or "index fail reason".
std::string Line(int index, const Outcome& o) {
    // The free text comes last, so it may hold spaces, but a newline inside it would break the
    // line in two.
    return std::to_string(index) + (o.ok ? " ok " + std::to_string(o.layout) + " " + o.entry : " fail " + o.failure) +
           "\n";
}

// Cuts at the first spaces and leaves the rest whole: "4 ok 123 {...}" gives index 4, layout 123
// and everything after the third space as the entry.
bool ParseLine(const std::string& line, int& index, Outcome& o) {
    std::size_t s1 = line.find(' ');
    std::size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string::npos) return false;
    index = std::stoi(line.substr(0, s1));
    std::string kind = line.substr(s1 + 1, s2 - s1 - 1);
    if (kind == "fail") {
        o.failure = line.substr(s2 + 1);
        return true;
    }
    std::size_t s3 = line.find(' ', s2 + 1);
    if (kind != "ok" || s3 == std::string::npos) return false;
    o.ok = true;
    o.layout = std::stoull(line.substr(s2 + 1, s3 - s2 - 1));
    o.entry = line.substr(s3 + 1);
    return true;
}
} // namespace

bool MakeAll(const LevelRecipe& recipe, std::uint64_t seed, int count, int jobs, const Acceptance& accept,
             std::ostream& err, const TakeOutcome& take) {
    Progress progress(err, count);
    // No more workers than levels, and at least one.
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) {
        LevelMaker maker(recipe);
        for (int i = 0; i < count; ++i) {
            Outcome outcome = MakeOne(maker, seed, i, accept);
            // Saved first because the callback gets the outcome by reference and may replace it. A
            // failed outcome is still handed over, so the caller learns the reason.
            const bool ok = outcome.ok;
            if (!take(i, outcome) || !ok) return false;
            progress.Update(i + 1);
        }
        progress.Finish(count);
        return true;
    }

    struct Worker {
        pid_t pid;
        int fd;
        std::string buffer;
        int received = -1;  // the index of its last level read
    };
    std::vector<Worker> workers;
    // Text still buffered at the fork would be copied into every child.
    err << std::flush;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot start a worker: pipe failed");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker: fork failed");
        if (pid == 0) {
            close(fds[0]);
            // A later child inherits the read ends of earlier pipes. Left open, they would keep
            // those pipes alive after the parent closes its side.
            for (auto& other : workers) close(other.fd);
            LevelMaker maker(recipe);
            // Levels are dealt out in turn: with 3 jobs, worker 1 makes indexes 1, 4, 7 and so on.
            for (int i = w; i < count; i += jobs) {
                Outcome o = MakeOne(maker, seed, i, accept);
                std::string line = Line(i, o);
                // A write to a pipe may take just part of the line, so it goes on from where the
                // last one ended.
                for (std::size_t sent = 0; sent < line.size();) {
                    ssize_t n = write(fds[1], line.data() + sent, line.size() - sent);
                    if (n <= 0) _exit(3);
                    sent += static_cast<std::size_t>(n);
                }
                if (!o.ok) break;
            }
            close(fds[1]);
            // Leaves without running the exit handlers and static destructors inherited from the
            // parent.
            _exit(0);
        }
        // While the parent held a write end, reading would never report the end of the worker's
        // output.
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }

    // Levels read ahead of the next one to hand over.
    std::map<int, Outcome> waiting;
    int next = 0;
    bool stopped = false;
    std::size_t open = workers.size();
    const int ahead = AHEAD_PER_JOB * jobs;
    while (next < count && !stopped) {
        // Hand over what is in order.
        for (auto it = waiting.find(next); it != waiting.end(); it = waiting.find(next)) {
            Outcome outcome = std::move(it->second);
            waiting.erase(it);
            const bool ok = outcome.ok;
            if (!take(next, outcome) || !ok) {
                stopped = true;
                break;
            }
            ++next;
            progress.Update(next);
        }
        if (stopped || next >= count) break;
        if (open == 0) {
            stopped = true;  // a worker ended before its levels were all made
            break;
        }
        std::vector<pollfd> polls;
        // A worker too far ahead is not read, so its pipe fills and it blocks. With 4 jobs and
        // next at 10, reading pauses once its last index reaches 74.
        for (auto& w : workers)
            if (w.fd >= 0 && w.received < next + ahead) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) {
            stopped = true;  // cannot happen: the worker of `next` is never that far ahead
            break;
        }
        // After an interrupted call the entries still hold the zero revents they were built with,
        // so the loop below skips them all.
        if (poll(polls.data(), polls.size(), 1000) < 0 && errno != EINTR) break;
        for (auto& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char chunk[65536];
            ssize_t n = read(w.fd, chunk, sizeof chunk);
            // Zero means the worker closed its end; an error is treated the same way. The fd of -1
            // keeps it out of later polls.
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t from = 0, newline;
            // One read may hold several lines or end inside one; the unfinished tail stays in the
            // buffer for the next read.
            while ((newline = w.buffer.find('\n', from)) != std::string::npos) {
                int index = 0;
                Outcome o;
                if (ParseLine(w.buffer.substr(from, newline - from), index, o) && index >= 0 && index < count) {
                    w.received = index;
                    waiting[index] = std::move(o);
                }
                from = newline + 1;
            }
            w.buffer.erase(0, from);
        }
    }
    for (auto& w : workers) {
        // On an early stop a worker may be blocked on a full pipe or busy with a level, so it is
        // ended before the wait.
        if (next < count) kill(w.pid, SIGTERM);
        if (w.fd >= 0) close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    if (next < count) return false;
    progress.Finish(count);
    return true;
}

} // namespace Game::leveltool
