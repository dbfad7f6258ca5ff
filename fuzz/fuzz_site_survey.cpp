// Feeds arbitrary bytes to the AP Browser page as the driver's 555-byte site survey (short input
// padded with zeros), through the page's own listing and join, on a list that remembers nothing
// from the input before: the grid must show one row per access point listed (a BSSID listed
// twice is one row, at its first place) with well-formed cells (an address, at most 32 SSID
// bytes without a zero byte, the channel, a percentage of at most 100, "Yes" or "No"), and a
// join must send a request only for an access point heard now, with an SSID record whose length
// is at most 32 or the index of its place. A second read that lists nothing must keep every row,
// greyed, and join none. Byte 555 chooses the driver flavour, byte 556 the row joined.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "adapter/Adapter.h"
#include "adapter/Oids.h"
#include "core/SurveyMemory.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "records/SiteSurvey.h"
#include "shell/MainForm.h"

namespace wlan {
// Each input starts a scan session of its own (SurveySession's friend, here only).
struct SurveySessionTestAccess {
    static void forget(SurveySession& survey) { survey.memory_.clear(); }
};
}  // namespace wlan

namespace {

using namespace wlan;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A driver that answers the survey with the fuzzer's bytes and takes every other request.
class SurveyLibrary : public platform::NdisLibrary {
  public:
    SiteSurveyList list{};
    bool standard = false;
    int sets = 0;
    std::uint32_t lastSetOid = 0;
    std::array<std::uint8_t, 64> lastSet{};
    std::size_t lastSetLength = 0;

    bool isWindowsNT() override { return true; }
    std::uint32_t osGetPlatformVersion(std::uint32_t) override { return 5; }
    std::uint32_t getAdapterRegistryInfo(platform::RegistryInfoRecord&, const char*) override {
        return 2;
    }
    std::int32_t openAdapter(const char*) override { return platform::kInvalidAdapterHandle; }
    std::uint32_t getLastError() override { return 0; }
    void closeAdapter(std::int32_t) override {}
    std::uint32_t makeNdisRequest(std::int32_t, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord&) override {
        namespace rb = platform::request_block;
        const std::uint32_t oid = platform::getU32(block.data() + rb::kOidOffset);
        if (block[rb::kTypeOffset] == rb::kSet) {
            ++sets;
            lastSetOid = oid;
            lastSetLength = std::min(buffer.size(), lastSet.size());
            std::copy_n(buffer.begin(), lastSetLength, lastSet.begin());
            return 0;
        }
        if (oid == oid::kSiteSurvey) {
            std::copy_n(list.begin(), std::min(buffer.size(), list.size()), buffer.begin());
            return 0;
        }
        if (oid == oid::k80211NetworkTypeInUse) {
            return standard ? 0 : 0xC0010017;
        }
        return 0;
    }
};

struct World {
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    SurveyLibrary library;
    CAdapter adapter{library, registry, services, system};
    ui::Application application;
    TMainForm form{application, system, adapter};
};

bool isAddressText(std::string_view text) {
    if (text.size() != 17) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!(i % 3 == 2 ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

unsigned decimal(const std::string& text) {
    check(!text.empty() && text.size() <= 3);
    check(text.find_first_not_of("0123456789") == std::string::npos);
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
}

// The places in `list` of the first `listed` entries' distinct BSSIDs, in the order first heard.
std::vector<std::size_t> firstPlaces(const SiteSurveyList& list, int listed) {
    std::vector<std::size_t> places;
    const auto bssidAt = [&](std::size_t n) {
        return list.data() + n * kSiteSurveyEntrySize + survey_entry::kBssid;
    };
    for (std::size_t n = 0; n < static_cast<std::size_t>(listed); ++n) {
        const bool seen = std::any_of(places.begin(), places.end(), [&](std::size_t earlier) {
            return std::equal(bssidAt(n), bssidAt(n) + kMacAddressSize, bssidAt(earlier));
        });
        if (!seen) {
            places.push_back(n);
        }
    }
    return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    TMainForm& form = world.form;
    ApBrowserPage& page = form.apBrowser;
    const ui::Grid& grid = page.APSStringGrid;

    world.library.list.fill(0);
    std::copy_n(data, std::min(size, kSiteSurveyListSize), world.library.list.begin());
    world.library.standard = size > kSiteSurveyListSize && (data[kSiteSurveyListSize] & 1) != 0;
    const int wantedRow = size > kSiteSurveyListSize + 1 ? data[kSiteSurveyListSize + 1] % 14 : 1;

    // Each input is a scan session of its own.
    SurveySessionTestAccess::forget(form.survey);
    page.ApBrowserTabSheetShow();
    const int listed = form.survey.SiteSurveyListed();
    check(listed >= 0 && listed <= 12);
    const std::vector<std::size_t> places = firstPlaces(world.library.list, listed);
    const int rows = static_cast<int>(places.size());
    check(form.survey.memory().size() == places.size());
    check(grid.rowCount() == (rows > 0 ? rows + 1 : 2));
    for (int row = 1; row <= rows; ++row) {
        const std::uint8_t* entry =
            world.library.list.data() +
            places[static_cast<std::size_t>(row - 1)] * kSiteSurveyEntrySize;
        check(isAddressText(grid.cell(kMemoryBssidColumn, row)));
        const std::string& ssid = grid.cell(kMemorySsidColumn, row);
        check(ssid.size() <= 32 && ssid.find('\0') == std::string::npos);
        check(decimal(grid.cell(kMemoryChannelColumn, row)) == entry[survey_entry::kChannel]);
        check(decimal(grid.cell(kMemorySignalColumn, row)) <= 100);
        check(grid.cell(kMemoryPrivacyColumn, row) ==
              (entry[survey_entry::kPrivacy] != 0 ? "Yes" : "No"));
        check(!grid.rowDimmed(row));
    }
    if (rows == 0) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            check(grid.cell(column, 1).empty());
        }
    }

    const int setsBefore = world.library.sets;
    form.apBrowser.APSStringGrid.setRow(wantedRow);
    const int row = grid.row();
    page.APSStringGridDblClick();
    if (row < 1 || row > rows) {
        check(world.library.sets == setsBefore);
    } else {
        check(world.library.sets == setsBefore + 1);
        check(form.configuration.CSSIDEdit.text() == grid.cell(kMemorySsidColumn, row));
        const std::array<std::uint8_t, 64>& sent = world.library.lastSet;
        if (world.library.standard) {
            check(world.library.lastSetOid == oid::k80211Ssid && world.library.lastSetLength == 36);
            check(platform::getU32(sent.data()) <= 32);
            const auto* end = std::find(sent.begin() + 4, sent.begin() + 36, 0);
            check(std::all_of(end, sent.begin() + 36, [](std::uint8_t b) { return b == 0; }));
        } else {
            check(world.library.lastSetOid == oid::kJoin && world.library.lastSetLength == 4);
            check(platform::getU32(sent.data()) == places[static_cast<std::size_t>(row - 1)]);
        }
    }

    // The access points fade: every row stays, in grey, and none can be joined.
    world.library.list.fill(0);
    page.ApBrowserTabSheetShow();
    check(form.survey.SiteSurveyListed() == 0 && form.survey.memory().size() == places.size());
    check(grid.rowCount() == (rows > 0 ? rows + 1 : 2));
    for (int faded = 1; faded <= rows; ++faded) {
        check(grid.rowDimmed(faded));
    }
    const int setsBeforeFaded = world.library.sets;
    form.apBrowser.APSStringGrid.setRow(wantedRow);
    page.APSStringGridDblClick();
    check(world.library.sets == setsBeforeFaded);
    return 0;
}
