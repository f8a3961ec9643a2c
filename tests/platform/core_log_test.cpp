// The log: one line per call with its level, to the sink the program chose,
// also from several threads at once.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fw/Log.h"

TEST(Log, OneLinePerCallWithItsLevelToTheChosenSink) {
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it has to be replaced before the vector goes out of
  // scope.
  fw::SetLogSink([&](const fw::String& line) { lines.push_back(line.Utf8()); });
  fw::Log("Fehler in CQVRReport.Execute", 0);
  fw::Log("zwei\r\nZeilen\n", 2);
  fw::Log("ohne Stufe");
  fw::SetLogSink({});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "0 Fehler in CQVRReport.Execute");
  // CR and LF each become one space, so "\r\n" leaves two spaces and the final "\n" one.
  EXPECT_EQ(lines[1], "2 zwei  Zeilen ");
  EXPECT_EQ(lines[2], "0 ohne Stufe");
}

TEST(Log, LinesFromManyThreadsStayWhole) {
  std::mutex m;
  std::vector<std::string> lines;
  fw::SetLogSink([&](const fw::String& line) {
    // Four threads log at once and push_back is not thread-safe, hence the sink's own lock.
    std::lock_guard<std::mutex> g(m);
    lines.push_back(line.Utf8());
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) fw::Log("thread " + std::to_string(t), 1);
    });
  // Joining comes before clearing the sink, so 4 threads times 100 calls give 400 lines.
  for (auto& t : threads) t.join();
  fw::SetLogSink({});
  ASSERT_EQ(lines.size(), 400u);
  for (const auto& l : lines) EXPECT_EQ(l.rfind("1 thread ", 0), 0u) << l;
}
