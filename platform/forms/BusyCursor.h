// The hourglass over every window of the program while a long job runs.
#pragma once

// Shows the hourglass on every shown form while it lives, at once (the job that follows would hold
// it back); the cursor is the default again when the last of them goes, also when an exception leaves.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

  // Whether the hourglass shows.
  static bool Shown() { return depth_ > 0; }

 private:
  static int depth_;
};
