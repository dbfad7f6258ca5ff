#pragma once
// A main window over the fakes and the scripted access library, run in a scratch working
// directory (the window reads messages.txt and the icon files from there), with the standard
// error report captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "shell/MainForm.h"
#include "ui/Event.h"

namespace wlan::test {

class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        directory_ =
            std::filesystem::temp_directory_path() /
            ("wlanutil-form-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);
        ui::setErrorReportHandler(
            [this](std::string_view message) { errors.emplace_back(message); });
    }
    void TearDown() override {
        form_.reset();
        ui::setErrorReportHandler(nullptr);
        std::filesystem::current_path(previousDirectory_);
        std::filesystem::remove_all(directory_);
    }

    // The window, made on first use so a test can prepare the world first.
    TMainForm& form() {
        if (!form_) {
            form_ = std::make_unique<TMainForm>(application, world().system, world().adapter);
        }
        return *form_;
    }
    void resetWorld() {
        form_.reset();
        world_ = std::make_unique<AdapterWorld>();
        errors.clear();
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            std::filesystem::remove_all(entry.path());
        }
    }
    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }

    AdapterWorld& world() { return *world_; }

    std::unique_ptr<AdapterWorld> world_ = std::make_unique<AdapterWorld>();
    ui::Application application;
    std::vector<std::string> errors;

  private:
    std::unique_ptr<TMainForm> form_;
    std::filesystem::path previousDirectory_;
    std::filesystem::path directory_;
};

}  // namespace wlan::test
