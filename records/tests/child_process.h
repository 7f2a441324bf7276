#pragma once

#include <chrono>
#include <functional>

// A test's body run in a process of its own, so that a hang or a crash of
// the code under test fails the test instead of taking the test run down.
namespace shtormal::test {

// Runs body in a child process and gives its exit status; a child that has
// not ended after timeout is killed and gives TIMED_OUT, one that dies of a
// signal gives KILLED.  Files written beyond fileSizeLimit bytes (when given)
// fail as on a full disk.
inline constexpr int TIMED_OUT = 201;
inline constexpr int KILLED = 202;
int RunInChild(const std::function<int()>& body, std::chrono::milliseconds timeout = std::chrono::seconds(10),
               long fileSizeLimit = -1);

}  // namespace shtormal::test
