#include "server/VerifierPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kLargestFrame = 16u << 20;

// Waits until `fd` can be read or the deadline passes.
bool readable(int fd, Clock::time_point deadline) {
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wanted{fd, POLLIN, 0};
    const int ready = poll(&wanted, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool readExactly(int fd, char* into, std::size_t count, Clock::time_point deadline) {
  while (count > 0) {
    if (!readable(fd, deadline)) return false;
    const ssize_t got = read(fd, into, count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeExactly(int fd, const char* from, std::size_t count) {
  while (count > 0) {
    const ssize_t put = write(fd, from, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    from += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

// The server ignores SIGPIPE, so a closed reader is an error here, not a signal.
// A message: its length as four bytes, then the bytes.
bool writeFrame(int fd, const std::string& message) {
  const auto length = static_cast<std::uint32_t>(message.size());
  char header[4];
  std::memcpy(header, &length, sizeof header);
  return writeExactly(fd, header, sizeof header) && writeExactly(fd, message.data(), message.size());
}

std::optional<std::string> readFrame(int fd, Clock::time_point deadline) {
  char header[4];
  if (!readExactly(fd, header, sizeof header, deadline)) return std::nullopt;
  std::uint32_t length = 0;
  std::memcpy(&length, header, sizeof header);
  if (length > kLargestFrame) return std::nullopt;
  std::string message(length, '\0');
  if (!readExactly(fd, message.data(), length, deadline)) return std::nullopt;
  return message;
}

Clock::time_point never() { return Clock::now() + std::chrono::hours(24 * 365); }

nlohmann::json verdictJson(const Verdict& verdict) {
  return {{"accepted", verdict.accepted}, {"score", verdict.score}, {"reason", verdict.reason}};
}

nlohmann::json turnVerdictJson(const TurnVerdict& verdict) {
  return {{"accepted", verdict.accepted}, {"reason", verdict.reason}, {"lines", verdict.lines}};
}

nlohmann::json turnClaimJson(const TurnClaim& claim) {
  return {{"turn", claim.turn},
          {"difficulty", claim.difficulty},
          {"level", claim.level},
          {"seed", claim.seed},
          {"controls", claim.controls},
          {"earlierInput", claim.earlierInput},
          {"earlierFrames", claim.earlierFrames},
          {"input", claim.input},
          {"frames", claim.frames},
          {"lines", claim.lines}};
}

TurnClaim turnClaimFrom(const nlohmann::json& request) {
  return {request.at("difficulty").get<std::string>(),
          request.at("level").get<int>(),
          request.at("seed").get<std::int64_t>(),
          request.at("controls").get<std::array<std::string, 2>>(),
          request.at("turn").get<int>(),
          request.at("earlierInput").get<std::string>(),
          request.at("earlierFrames").get<std::uint64_t>(),
          request.at("input").get<std::string>(),
          request.at("frames").get<std::uint64_t>(),
          request.at("lines").get<std::vector<std::string>>()};
}

// A replay's check or a turn's, as the request asks.
nlohmann::json check(const nlohmann::json& request, const std::filesystem::path& resources,
                     const std::filesystem::path& scratch) {
  if (request.contains("turn")) return turnVerdictJson(checkTurn(turnClaimFrom(request), resources, scratch));
  const MatchClaim claim{request.at("difficulty").get<std::string>(), request.at("level").get<int>(),
                         request.at("control").get<std::string>(), request.at("seed").get<std::int64_t>(),
                         request.at("score").get<std::int64_t>()};
  return verdictJson(checkReplay(request.at("replay").get<std::string>(), claim, resources, scratch));
}

// A worker's child that plays checks one after another, as the game plays
// matches one after another, so that a check costs no fork: forking for
// each one tripled its cost (page faults of a fresh heap, symbols bound
// again). It starts each check in an empty data folder.
struct Checker {
  pid_t pid = -1;
  int requests = -1;  // the worker's ends
  int verdicts = -1;
  unsigned checks = 0;
};

// A checker is replaced after this many checks, should the game's memory grow across matches.
constexpr unsigned kChecksPerChecker = 1000;

std::filesystem::path checkerFolder(const std::filesystem::path& scratch, pid_t checker) {
  return scratch / ("checker-" + std::to_string(checker));
}

// Each check gets `cpuSeconds` more than the checker has used: the limit counts the whole process's time.
void limitCpu(unsigned cpuSeconds) {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  rlimit cpu{};
  getrlimit(RLIMIT_CPU, &cpu);
  cpu.rlim_cur =
      std::min<rlim_t>(static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + 1 + cpuSeconds, cpu.rlim_max);
  setrlimit(RLIMIT_CPU, &cpu);
}

[[noreturn]] void checkerLoop(int requests, int verdicts, const std::filesystem::path& resources,
                              const std::filesystem::path& folder, unsigned cpuSeconds) {
  while (const auto message = readFrame(requests, never())) {
    limitCpu(cpuSeconds);
    std::string answer;
    try {
      answer = check(nlohmann::json::parse(*message), resources, folder).dump();
    } catch (...) {
      _exit(1);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!writeFrame(verdicts, answer)) break;
  }
  // Not exit(): the worker's exit handlers are the worker's.
  _exit(0);
}

Checker startChecker(int workerSocket, const std::filesystem::path& resources, const std::filesystem::path& scratch,
                     unsigned cpuSeconds) {
  int requests[2];
  int verdicts[2];
  if (pipe(requests) != 0) return {};
  if (pipe(verdicts) != 0) {
    close(requests[0]);
    close(requests[1]);
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(workerSocket);
    close(requests[1]);
    close(verdicts[0]);
    checkerLoop(requests[0], verdicts[1], resources, checkerFolder(scratch, getpid()), cpuSeconds);
  }
  close(requests[0]);
  close(verdicts[1]);
  if (pid < 0) {
    close(requests[1]);
    close(verdicts[0]);
    return {};
  }
  return {pid, requests[1], verdicts[0]};
}

void releaseChecker(Checker& checker, const std::filesystem::path& scratch) {
  close(checker.requests);
  close(checker.verdicts);
  std::error_code ignored;
  std::filesystem::remove_all(checkerFolder(scratch, checker.pid), ignored);
  checker = {};
}

// Its exit status.
int stopChecker(Checker& checker, const std::filesystem::path& scratch) {
  kill(checker.pid, SIGKILL);
  int status = 0;
  waitpid(checker.pid, &status, 0);
  releaseChecker(checker, scratch);
  return status;
}

// A worker's answer for a checker that gave no verdict.
std::string withoutVerdict(int status, bool outOfTime) {
  const bool spun = outOfTime || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL));
  return verdictJson(
             {false, 0,
              spun ? "the replay's match took longer to play than a match can" : "the replay could not be played"})
      .dump();
}

// The worker: hands each check to its checker, and starts another when
// that one is lost with a check (a crash, or over its time) or has served
// its number of checks.
[[noreturn]] void workerLoop(int socket, const std::filesystem::path& resources, const std::filesystem::path& scratch,
                             const VerifierLimits& limits) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A lost checker is a failed write to it, not a signal.
  signal(SIGPIPE, SIG_IGN);
  Checker checker;
  while (const auto message = readFrame(socket, never())) {
    // One lost between checks (killed from outside) is no check's fault.
    if (checker.pid > 0 && waitpid(checker.pid, nullptr, WNOHANG) == checker.pid) releaseChecker(checker, scratch);
    if (checker.pid > 0 && checker.checks == kChecksPerChecker) stopChecker(checker, scratch);
    if (checker.pid <= 0) checker = startChecker(socket, resources, scratch, limits.cpuSeconds);
    std::string answer;
    if (checker.pid <= 0) {
      answer = nlohmann::json{{"failed", "no process for the check"}}.dump();
    } else {
      ++checker.checks;
      const auto deadline = Clock::now() + std::chrono::seconds(limits.wallSeconds);
      std::optional<std::string> verdict;
      if (writeFrame(checker.requests, *message)) verdict = readFrame(checker.verdicts, deadline);
      if (verdict) {
        answer = *verdict;
      } else {
        const bool outOfTime = Clock::now() >= deadline;
        answer = withoutVerdict(stopChecker(checker, scratch), outOfTime);
      }
    }
    if (!writeFrame(socket, answer)) break;
  }
  if (checker.pid > 0) stopChecker(checker, scratch);
  _exit(0);
}

}  // namespace

VerifierPool::VerifierPool(unsigned workers, const std::filesystem::path& resources,
                           const std::filesystem::path& scratch, VerifierLimits limits)
    : limits_(limits), scratch_(scratch) {
  std::filesystem::create_directories(scratch);
  for (unsigned index = 0; index < workers; ++index) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) break;
    const pid_t worker = fork();
    if (worker == 0) {
      for (const int other : idle_) close(other);
      close(ends[0]);
      workerLoop(ends[1], resources, scratch, limits_);
    }
    close(ends[1]);
    if (worker < 0) {
      close(ends[0]);
      break;
    }
    workers_.push_back(worker);
    idle_.push_back(ends[0]);
  }
  if (workers_.empty()) throw std::runtime_error("no process to check replays in could be started");
  live_ = workers_.size();
}

VerifierPool::~VerifierPool() {
  // A worker told the end stops its checker first, so that the checks' CPU
  // time counts as this process's children's; one that does not, soon, is killed.
  for (const int socket : idle_) close(socket);
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  for (const pid_t worker : workers_) {
    bool ended = false;
    while (!(ended = waitpid(worker, nullptr, WNOHANG) == worker) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended) continue;
    kill(worker, SIGKILL);
    waitpid(worker, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

bool VerifierPool::available() {
  const std::lock_guard lock(mutex_);
  return live_ > 0;
}

std::optional<std::string> VerifierPool::exchange(const std::string& request) {
  int socket = -1;
  {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, std::chrono::seconds(limits_.queueSeconds),
                         [this] { return !idle_.empty() || live_ == 0; }) ||
        idle_.empty())
      return std::nullopt;
    socket = idle_.back();
    idle_.pop_back();
  }
  const auto deadline = Clock::now() + std::chrono::seconds(limits_.wallSeconds + 5);
  std::optional<std::string> answer;
  if (writeFrame(socket, request)) answer = readFrame(socket, deadline);
  if (!answer) {
    // A worker that does not answer is lost with its check.
    close(socket);
    {
      const std::lock_guard lock(mutex_);
      --live_;
    }
    freed_.notify_all();
    return std::nullopt;
  }
  {
    const std::lock_guard lock(mutex_);
    idle_.push_back(socket);
  }
  freed_.notify_one();
  return answer;
}

std::optional<Verdict> VerifierPool::verify(const std::string& replay, const MatchClaim& claim) {
  const nlohmann::json request = {{"replay", replay},     {"difficulty", claim.difficulty},
                                  {"level", claim.level}, {"control", claim.control},
                                  {"seed", claim.seed},   {"score", claim.score}};
  // Bytes that are not UTF-8 become U+FFFD, which the check refuses as it would them.
  const auto answer = exchange(request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!answer) return std::nullopt;
  const auto verdict = nlohmann::json::parse(*answer, nullptr, false);
  if (verdict.is_discarded() || verdict.contains("failed")) return std::nullopt;
  return Verdict{verdict.at("accepted").get<bool>(), verdict.at("score").get<std::int64_t>(),
                 verdict.at("reason").get<std::string>()};
}

std::optional<TurnVerdict> VerifierPool::verifyTurn(const TurnClaim& claim) {
  const auto answer = exchange(turnClaimJson(claim).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!answer) return std::nullopt;
  const auto verdict = nlohmann::json::parse(*answer, nullptr, false);
  if (verdict.is_discarded() || verdict.contains("failed")) return std::nullopt;
  // A child that gave no verdict answers without lines.
  return TurnVerdict{verdict.at("accepted").get<bool>(), verdict.at("reason").get<std::string>(),
                     verdict.value("lines", std::vector<std::string>{})};
}

}  // namespace server
