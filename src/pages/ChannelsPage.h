#pragma once
// The Channels page: how busy each 2.4 GHz channel is, from the access points the survey hears,
// with the adapter's own network apart; a suggestion of the least loaded channel the regulatory
// domain allows, which the Configuration page takes for an ad hoc network; and the access points
// heard now, to open the alignment view on one. The page reads the survey session (one read per
// tick, while it is the page shown) and scans while shown.
#include <array>
#include <cstdint>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/ChannelLoad.h"
#include "core/LinkStatus.h"
#include "core/SettingsService.h"
#include "core/SurveySession.h"
#include "ui/Controls.h"

namespace wlan {

class ChannelsPage final : public Page {
  public:
    ChannelsPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                 SurveySession& survey, const LinkStatus& link, const SettingsService& settings,
                 const Texts& texts);
    ChannelsPage(const ChannelsPage&) = delete;
    ChannelsPage& operator=(const ChannelsPage&) = delete;

    void listControls(std::vector<ui::Component*>& out) override;
    void tick(bool active) override;
    void shown() override { ChannelsTabSheetShow(); }
    void hidden() override { ChannelsTabSheetHide(); }

    // A scan starts and the chart shows the survey; leaving the page stops the scan.
    void ChannelsTabSheetShow();
    void ChannelsTabSheetHide();
    // The survey read once more and the chart drawn from it.
    void ChannelsTick();
    void SuggestChannelButtonClick();
    void UseForAdHocButtonClick();
    // The alignment view on the access point chosen in the list.
    void ChannelsAlignButtonClick();

    // The channel Suggest marked (0: none).
    int suggested() const { return suggested_; }

    WLAN_CHANNELS_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_CHANNELS_PAGE_ALIGN_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    void showChart();
    // The list of the access points heard now, made again only when they change (a tick
    // whose read hears the same ones allocates nothing), the choice kept with its access point.
    void showAccessPoints();

    AdapterSession& session_;
    PageHost& host_;
    SurveySession& survey_;
    const LinkStatus& link_;
    const SettingsService& settings_;
    const Texts& texts_;
    // The loads of the latest read.
    ChannelLoads loads_;
    int suggested_ = 0;
    using Bssid = std::array<std::uint8_t, kMacAddressSize>;
    std::array<Bssid, SurveyMemory::kCapacity> listed_{};
    std::array<std::uint8_t, SurveyMemory::kCapacity> listedChannels_{};
    std::size_t listedCount_ = 0;
};

}  // namespace wlan
