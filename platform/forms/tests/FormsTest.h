// The fixture of the form layer's tests: the display is open and exceptions that escape handlers are
// recorded instead of shown in the exception box.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Application.h"

class FormsTest : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->OnException = [this](const std::string& message) { exceptions.push_back(message); };
  }
  void TearDown() override { Application->OnException = nullptr; }

  std::vector<std::string> exceptions;
};
