/*
 * Checks that a store file survives its writer being killed at a random moment. Each round forks a
 * child that writes and flushes numbered states without end, waits until the first flush is
 * reported through a pipe, then kills the child after a short delay. The parent reopens the folder
 * and expects one complete state, newer than that of the round before. All keys of a state follow
 * from n, so the parent can rebuild what it should find from the stored number alone.
 */
#include "platform/store/settings_store.h"

#include "platform/app/log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

// One numbered state spread over several keys, so a torn write would show as a mismatch.
void WriteState(SettingsStore& store, int n) {
  store.SetInt("n", n);
  store.SetString("label", "state " + std::to_string(n));
  // The payload changes in both length and letter: state 0 is a single 'a', state 701 is "zz".
  store.SetString("payload", std::string(static_cast<size_t>(n % 700 + 1), static_cast<char>('a' + n % 26)));
  // Coming and going with every other state, this key makes a flush carry deletions as well as
  // writes.
  if (n % 2 == 0) store.SetInt("even", n);
  else store.DeleteKey("even");
}

::testing::AssertionResult IsOneWholeState(const SettingsStore& store, int n) {
  const std::string payload(static_cast<size_t>(n % 700 + 1), static_cast<char>('a' + n % 26));
  if (store.GetString("label") != "state " + std::to_string(n))
    return ::testing::AssertionFailure() << "n " << n << " with label '" << store.GetString("label") << "'";
  if (store.GetString("payload") != payload) return ::testing::AssertionFailure() << "payload of another state, n " << n;
  if (store.HasKey("even") != (n % 2 == 0) || (n % 2 == 0 && store.GetInt("even") != n))
    return ::testing::AssertionFailure() << "key 'even' of another state, n " << n;
  return ::testing::AssertionSuccess();
}

// Tells the parent once its first state is through, so that the kill lands among flushes and
// not in the start-up of the process.
[[noreturn]] void FlushForever(const std::filesystem::path& folder, int ready) {
  Log::SetEcho(false);
  auto store = SettingsStore::OpenInFolder(folder);
  // Continues after the state the last killed writer left, so numbers keep growing from round to
  // round.
  for (int n = store->GetInt("n") + 1;; ++n) {
    WriteState(*store, n);
    // _exit skips the exit handlers and stream buffers that the child inherited from the test
    // program.
    if (!store->Flush()) _exit(2);
    const char byte = 1;
    if (ready >= 0 && write(ready, &byte, 1) != 1) _exit(3);
    if (ready >= 0) close(ready);
    ready = -1;
  }
}

TEST(SettingsStoreDurability, KilledWriterLeavesExactlyOneFlushedState) {
  TempFolder dir;
  {
    auto store = SettingsStore::OpenInFolder(dir.Path());
    WriteState(*store, 0);
    ASSERT_TRUE(store->Flush());
  }
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int last = 0;
  for (int round = 0; round < 200; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      FlushForever(dir.Path(), pipeEnds[1]);
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies before
    // reporting, instead of waiting forever.
    close(pipeEnds[1]);
    char byte = 0;
    const bool flushedOnce = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(flushedOnce) << "the writer flushed nothing";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

    LogCapture log;
    auto store = SettingsStore::OpenInFolder(dir.Path());
    ASSERT_TRUE(log.Errors().empty()) << "after kill " << round << ": " << log.Errors()[0];
    const int n = store->GetInt("n", -1);
    ASSERT_TRUE(IsOneWholeState(*store, n)) << "after kill " << round;
    // The child started at last + 1 and reported only after flushing it, so at least that state
    // must be in the file.
    ASSERT_GT(n, last) << "after kill " << round << " the writer's first flush is missing";
    last = n;
  }
}

}  // namespace
}  // namespace engine
