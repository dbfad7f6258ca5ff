// The program's exceptions with a text of bounded size: AppError, and what the C++ library's
// containers and strings throw in the program (src/win32/LibraryThrows.cpp, linked into these
// tests as into the executable).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AppError.h"

namespace wlan {
namespace {

TEST(BoundedError, KeepsTheTextAndCutsOneTooLongForItsBuffer) {
    const AppError shortOne(std::string("Failed to get data for '") + "TxPower" + "'");
    EXPECT_STREQ(shortOne.what(), "Failed to get data for 'TxPower'");

    const std::string longText(BoundedError::kCapacity + 40, 'x');
    const AppError longOne(longText);
    EXPECT_EQ(std::string(longOne.what()), longText.substr(0, BoundedError::kCapacity - 1));

    const AppError copy = longOne;  // an exception rethrown by value is copied
    EXPECT_STREQ(copy.what(), longOne.what());
}

// The library's own texts, numbers filled in, reach the error report through std::exception.
TEST(BoundedError, LibraryMisusesThrowTheLibrarysTexts) {
    const struct {
        std::function<void()> misuse;
        const char* text;
    } cases[] = {
        {[] { (void)std::string("abc").substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
        {[] { (void)std::vector<int>(2).at(7); },
         "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"},
        {[] {
             std::string text;
             text.reserve(text.max_size() + 1);
         },
         "basic_string::_M_create"},
        {[] {
             std::vector<char> bytes;
             bytes.reserve(bytes.max_size() + 1);
         },
         "vector::reserve"},
    };
    for (const auto& each : cases) {
        try {
            each.misuse();
            ADD_FAILURE() << "no exception for: " << each.text;
        } catch (const AppError&) {
            ADD_FAILURE() << "a misuse of the library is no AppError: " << each.text;
        } catch (const std::logic_error&) {
            ADD_FAILURE() << "the library's own throw function ran: " << each.text;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), each.text);
        }
    }
}

}  // namespace
}  // namespace wlan
