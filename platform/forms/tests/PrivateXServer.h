// A virtual X server of the test program's own: tests that move the pointer or read the screen must not
// share them with the other tests that run at the same time. Declare one at namespace scope; it starts
// Xvfb before main and points DISPLAY at it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

class PrivateXServer {
 public:
  PrivateXServer() {
    int pipe_[2];
    if (pipe(pipe_) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes with the test program, also when the program dies without a word.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(pipe_[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      const std::string fd = std::to_string(pipe_[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipe_[1]);
    std::string number;
    for (char c; read(pipe_[0], &c, 1) == 1 && c != '\n';) number += c;
    close(pipe_[0]);
    if (pid_ < 0 || number.empty())
      throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
