/*
 * Makes the levels in this process when one job is enough, and otherwise forks workers that each
 * take a fixed share and send results back over their own pipe. The parent polls the pipes, puts
 * each result in the slot of its index and reports progress. It then reaps the workers, ending
 * them first if a level failed.
 */
#include "generator/leveltool/WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>

#include "generator/leveltool/Progress.h"

namespace Game::leveltool {

// Workers send "index ok json" or "index fail reason" lines over a pipe each.
std::vector<Outcome> MakeAll(const LevelRecipe& recipe, std::uint64_t seed, int count, int jobs, const Acceptance& accept,
                             std::ostream& err) {
    std::vector<Outcome> outcomes(count);
    Progress progress(err, count);
    // More workers than levels would leave some idle; a count or job number below 1 still gives
    // one job.
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) {
        for (int i = 0; i < count; ++i) {
            outcomes[i] = MakeOne(recipe, seed, i, accept);
            if (!outcomes[i].ok) return outcomes;
            progress.Update(i + 1);
        }
        progress.Finish(count);
        return outcomes;
    }

    struct Worker {
        pid_t pid;
        int fd;
        std::string buffer;
    };
    std::vector<Worker> workers;
    // Text still buffered here would be copied into each child by fork.
    err << std::flush;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot start a worker: pipe failed");
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker: fork failed");
        if (pid == 0) {
            close(fds[0]);
            // Shares are interleaved: with 3 jobs and 8 levels, worker 1 makes 1, 4 and 7.
            for (int i = w; i < count; i += jobs) {
                Outcome o = MakeOne(recipe, seed, i, accept);
                // dump() without an indent puts the JSON on one line, so the newline can mark the
                // end of the message.
                std::string line = std::to_string(i) + (o.ok ? " ok " + o.info.dump() : " fail " + o.failure) + "\n";
                for (std::size_t sent = 0; sent < line.size();) {
                    // A pipe may take only part of a line, so the rest is sent in further writes.
                    ssize_t n = write(fds[1], line.data() + sent, line.size() - sent);
                    if (n <= 0) _exit(3);
                    sent += static_cast<std::size_t>(n);
                }
                if (!o.ok) break;
            }
            close(fds[1]);
            // _exit leaves without running the parent's exit handlers or flushing stream buffers
            // inherited from it.
            _exit(0);
        }
        // The parent's copy of the write end must go, or read would never report the end of the
        // pipe. Closing it before the next fork also keeps it out of later workers.
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }

    int done = 0;
    bool failed = false;
    std::size_t open = workers.size();
    while (open > 0 && !failed) {
        std::vector<pollfd> polls;
        for (auto& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        // The wait ends after a second at the latest, so progress is reported even when no level
        // arrives.
        if (poll(polls.data(), polls.size(), 1000) < 0 && errno != EINTR) break;
        for (auto& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char chunk[65536];
            ssize_t n = read(w.fd, chunk, sizeof chunk);
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t newline;
            // A chunk can hold several lines or end inside one; an unfinished line stays in the
            // buffer for the next read.
            while ((newline = w.buffer.find('\n')) != std::string::npos) {
                std::string line = w.buffer.substr(0, newline);
                w.buffer.erase(0, newline + 1);
                // In "12 ok {...}" the spaces are at 2 and 5, giving index 12 and kind "ok". The
                // rest is taken whole, so a failure reason may contain spaces.
                std::size_t s1 = line.find(' '), s2 = line.find(' ', s1 + 1);
                int index = std::stoi(line.substr(0, s1));
                std::string kind = line.substr(s1 + 1, s2 - s1 - 1);
                if (kind == "ok") {
                    outcomes[index].ok = true;
                    outcomes[index].info = nlohmann::json::parse(line.substr(s2 + 1));
                    ++done;
                } else {
                    outcomes[index].failure = line.substr(s2 + 1);
                    failed = true;
                }
            }
        }
        progress.Update(done);
    }
    for (auto& w : workers) {
        if (failed) kill(w.pid, SIGTERM);
        if (w.fd >= 0) close(w.fd);
        int status = 0;
        // Waiting for each child leaves no zombie processes behind.
        waitpid(w.pid, &status, 0);
    }
    if (!failed) progress.Finish(done);
    return outcomes;
}

} // namespace Game::leveltool
