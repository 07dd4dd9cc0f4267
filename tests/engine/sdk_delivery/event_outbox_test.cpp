// The outbox file keeps whole events through crashes, damage and growth past its cap.
#include "engine/sdk/delivery/event_outbox.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/platform_error.h"
#include "../../support/temp_dir.h"

namespace {

using engine::EventOutbox;

// The non-empty eventId is what makes a line count as an event; load() treats a line without one
// as damaged.
std::string event(int n) { return R"({"eventId":"e-)" + std::to_string(n) + R"(","kind":"started"})"; }

// Binary mode keeps line breaks as given on every platform. The stream is a temporary, so the file
// is closed, and complete, by the end of the statement; earlier contents are overwritten.
void writeRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(EventOutbox, KeepsAppendedLinesInOrderAndForgetsThemOnReplace) {
  test_support::TempDir dir;
  EventOutbox outbox(dir / "outbox.jsonl");
  // A file that does not exist yet reads as an empty outbox, not as an error.
  EXPECT_TRUE(outbox.load().lines.empty());
  const std::vector<std::string> first = {event(1), event(2)};
  const std::vector<std::string> second = {event(3)};
  outbox.append(first);
  outbox.append(second);
  EXPECT_EQ(outbox.load().lines, (std::vector<std::string>{event(1), event(2), event(3)}));

  outbox.replace(second);
  EXPECT_EQ(outbox.load().lines, second);
  outbox.replace({});
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox.jsonl"));
}

// The acknowledged head is marked beside the file until it is half of it, then cut off; a
// later load (a new run) sees only what is unacknowledged.
TEST(EventOutbox, AcknowledgedLinesAreMarkedThenCutOffAndNeverComeBack) {
  test_support::TempDir dir;
  const std::vector<std::string> all = {event(1), event(2), event(3), event(4), event(5)};
  EventOutbox outbox(dir / "outbox.jsonl");
  outbox.append(all);
  const std::span<const std::string> lines(all);
  // Takes the lines just acknowledged and the lines that remain after them. One of five is less
  // than half the file, so only the mark beside it is written.
  outbox.acknowledge(lines.first(1), lines.subspan(1));
  EXPECT_TRUE(std::filesystem::exists(dir / "outbox.jsonl.sent"));
  // A new object knows nothing but what is on disk, so it must have found the mark and skipped the
  // first line.
  EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, std::vector<std::string>(all.begin() + 1, all.end()));

  outbox.acknowledge(lines.subspan(1, 2), lines.subspan(3));  // now past half: rewritten
  // The lines are equally long, so three of five are past half. The mark has to go with the
  // rewrite, or it would skip lines of the new, shorter file.
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox.jsonl.sent"));
  EventOutbox later(dir / "outbox.jsonl");
  EXPECT_EQ(later.load().lines, std::vector<std::string>(all.begin() + 3, all.end()));
  // With nothing left over, the outbox and its mark both disappear.
  later.acknowledge(lines.subspan(3), {});
  EXPECT_TRUE(dir.names().empty());
}

TEST(EventOutbox, AMarkThatDoesNotFitTheFileSendsEverythingAgain) {
  test_support::TempDir dir;
  const std::vector<std::string> all = {event(1), event(2)};
  // A mark that cannot be matched to the file is ignored. Sending both lines again costs a
  // duplicate at worst, whereas believing the mark could skip an event that was never delivered.
  for (const std::string mark : {"5", "999999", "-3", "12x", ""}) {
    SCOPED_TRACE(mark);
    EventOutbox(dir / "outbox.jsonl").replace(all);
    writeRaw(dir / "outbox.jsonl.sent", mark);
    EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, all);
  }
}

TEST(EventOutbox, ADamagedFileKeepsEveryWholeEventAndOnlyThose) {
  test_support::TempDir dir;
  // Valid JSON with an id, but the padding alone is as long as a line may be, so only its length
  // gets it refused.
  const std::string overlong = R"({"eventId":"long","pad":")" + std::string(engine::kMaxEventLineBytes, 'x') + "\"}";
  writeRaw(dir / "outbox.jsonl", event(1) + "\n" +
                                     "not json at all\n" +
                                     R"({"kind":"started"})" + "\n" +  // no event id
                                     R"({"eventId":""})" + "\n" +
                                     "\n" + event(2) + "\n" + "[1,2,3]\n" + overlong + "\n" + event(3) + "\n" +
                                     R"({"eventId":"e-4","ki)");  // cut short by a crash
  const EventOutbox::Contents kept = EventOutbox(dir / "outbox.jsonl").load();
  EXPECT_EQ(kept.lines, (std::vector<std::string>{event(1), event(2), event(3)}));
  // Counted are the plain text, the missing id, the empty id, the array, the overlong line and the
  // one cut short. The blank line is skipped without being counted.
  EXPECT_EQ(kept.damaged, 6u);
}

TEST(EventOutbox, AFilePastTheCapKeepsItsNewestWholeLines) {
  test_support::TempDir dir;
  std::string text;
  int n = 0;
  while (text.size() <= engine::kMaxOutboxBytes + 1000) text += event(n++) + "\n";
  writeRaw(dir / "outbox.jsonl", text);
  const EventOutbox::Contents kept = EventOutbox(dir / "outbox.jsonl").load();
  ASSERT_FALSE(kept.lines.empty());
  EXPECT_EQ(kept.lines.back(), event(n - 1));
  // The line that the cut may go through belongs to the skipped bytes and is not taken for damage.
  EXPECT_EQ(kept.damaged, 0u);
  // The text is more than 1000 bytes over the cap and at most the cap is kept, so more than 1000
  // must go.
  EXPECT_GT(kept.skippedBytes, 1000u);
  std::size_t keptBytes = 0;
  for (const std::string& line : kept.lines) keptBytes += line.size() + 1;
  // Each kept line counts with its line break, so kept and skipped bytes together account for the
  // whole file.
  EXPECT_EQ(keptBytes + kept.skippedBytes, text.size());
}

TEST(EventOutbox, SomethingThatIsNotARegularFileIsRefusedAndLeftAlone) {
  test_support::TempDir dir;
  // A directory in the file's place can be neither read nor appended to, and both calls have to
  // throw instead of clearing it away.
  std::filesystem::create_directories(dir / "outbox.jsonl");
  EventOutbox outbox(dir / "outbox.jsonl");
  EXPECT_THROW(outbox.load(), engine::PlatformError);
  const std::vector<std::string> lines = {event(1)};
  EXPECT_THROW(outbox.append(lines), engine::PlatformError);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "outbox.jsonl"));
}

}  // namespace
