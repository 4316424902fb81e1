// Messages reach standard error and the installed sink.
#include "platform/win/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a recording sink, checks that one message reaches both standard error and the recorder,
// then puts the previous sink back and checks the default answers. Those last checks hold only if
// no sink was installed before, since a restored one would answer instead.
TEST(MessageBox, GoesToStandardErrorAndToTheSink) {
  struct Call {
    HWND owner;
    std::string text, caption;
    UINT type;
  };
  std::vector<Call> calls;
  const MessageBoxSink before =
      SetMessageBoxSink([&](HWND owner, const char* text, const char* caption, UINT type) {
        calls.push_back({owner, text, caption, type});
        // 7 is IDNO, while an MB_OK message without a sink gives IDOK, so the result shows who
        // answered.
        return 7;
      });
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "Could not do it", "Error", MB_OK | MB_ICONERROR), 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not do it\n");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].owner, nullptr);
  EXPECT_EQ(calls[0].text, "Could not do it");
  EXPECT_EQ(calls[0].caption, "Error");
  EXPECT_EQ(calls[0].type, MB_OK | MB_ICONERROR);

  SetMessageBoxSink(before);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "text", nullptr, MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), ": text\n");
  // Without anybody to agree, a question is answered no.
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "Replace it?", "Save", MB_YESNO | MB_ICONWARNING), IDNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Save: Replace it?\n");
  // Still 1: the two later messages bypassed the recorder.
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
