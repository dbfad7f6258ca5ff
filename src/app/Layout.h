#pragma once
// Where each control of the main window stands, in pixels: controls on a page relative to
// that page's client area, the others relative to the window's client area. The window itself
// is 458 x 393 outside; the run-time font is the icon-title font at 10 points.
#include "ui/Controls.h"

namespace wlan::layout {
using ui::Rect;

inline constexpr Rect AdapterLabel{8, 11, 60, 20};
inline constexpr Rect AdapterComboBox{72, 8, 370, 200};
inline constexpr Rect MainPageControl{0, 38, 452, 328};

// Status page.
inline constexpr int kStatusLabelX = 16, kStatusLabelW = 128, kStatusValueX = 150,
                     kStatusValueW = 270;
inline constexpr Rect MacAddressLabel{kStatusLabelX, 19, kStatusLabelW, 20};
inline constexpr Rect MacAddressEdit{kStatusValueX, 16, kStatusValueW, 24};
inline constexpr Rect ChannelLabel{kStatusLabelX, 51, kStatusLabelW, 20};
inline constexpr Rect ChannelEdit{kStatusValueX, 48, kStatusValueW, 24};
inline constexpr Rect SSIDLabel{kStatusLabelX, 83, kStatusLabelW, 20};
inline constexpr Rect SSIDEdit{kStatusValueX, 80, kStatusValueW, 24};
inline constexpr Rect StatusLabel{kStatusLabelX, 115, kStatusLabelW, 20};
inline constexpr Rect StatusEdit{kStatusValueX, 112, kStatusValueW, 24};
inline constexpr Rect SignalLabel{kStatusLabelX, 153, kStatusLabelW, 20};
inline constexpr Rect SignalProgressBar{kStatusValueX, 154, kStatusValueW, 18};
inline constexpr Rect LinkQualityLabel{kStatusLabelX, 187, kStatusLabelW, 20};
inline constexpr Rect LinkQualityProgressBar{kStatusValueX, 188, kStatusValueW, 18};

// Counter page: Tx values in the left value column, Rx in the right one.
inline constexpr int kCounterCaptionX = 24, kCounterCaptionW = 160;
inline constexpr int kTxX = 196, kRxX = 310, kValueW = 100;
inline constexpr Rect CounterTxLabel{kTxX, 6, kValueW, 20};
inline constexpr Rect CounterRxLabel{kRxX, 6, kValueW, 20};
inline constexpr Rect DataPacketsGroupBox{8, 26, 424, 78};
inline constexpr Rect DataSuccessfulLabel{kCounterCaptionX, 50, kCounterCaptionW, 20};
inline constexpr Rect DataUnsuccessfulLabel{kCounterCaptionX, 76, kCounterCaptionW, 20};
inline constexpr Rect DataTxSuccessfulLabel{kTxX, 50, kValueW, 20};
inline constexpr Rect DataRxSuccessfulLabel{kRxX, 50, kValueW, 20};
inline constexpr Rect DataTxUnsuccessfulLabel{kTxX, 76, kValueW, 20};
inline constexpr Rect DataRxUnsuccessfulLabel{kRxX, 76, kValueW, 20};
inline constexpr Rect MgmtPacketsGroupBox{8, 108, 424, 78};
inline constexpr Rect MgmtSuccessfulLabel{kCounterCaptionX, 132, kCounterCaptionW, 20};
inline constexpr Rect MgmtUnsuccessfulLabel{kCounterCaptionX, 158, kCounterCaptionW, 20};
inline constexpr Rect MgmtTxSuccessfulLabel{kTxX, 132, kValueW, 20};
inline constexpr Rect MgmtRxSuccessfulLabel{kRxX, 132, kValueW, 20};
inline constexpr Rect MgmtTxUnsuccessfulLabel{kTxX, 158, kValueW, 20};
inline constexpr Rect MgmtRxUnsuccessfulLabel{kRxX, 158, kValueW, 20};
inline constexpr Rect RejectedPacketsGroupBox{8, 190, 424, 46};
inline constexpr Rect RejectedPacketsLabel{kCounterCaptionX, 210, kCounterCaptionW, 20};
inline constexpr Rect RejectedTxLabel{kTxX, 210, kValueW, 20};
inline constexpr Rect RejectedRxLabel{kRxX, 210, kValueW, 20};
inline constexpr Rect ClearButton{342, 246, 90, 28};

// AP Browser page.
inline constexpr Rect APSStringGrid{8, 6, 424, 252};
inline constexpr Rect ScanButton{244, 264, 90, 28};
inline constexpr Rect StopButton{342, 264, 90, 28};

// Configuration page.
inline constexpr int kConfigLabelX = 16, kConfigLabelW = 190, kConfigFieldX = 210,
                     kConfigFieldW = 220;
inline constexpr Rect NetworkTypeLabel{kConfigLabelX, 13, kConfigLabelW, 20};
inline constexpr Rect NetworkTypeComboBox{kConfigFieldX, 10, kConfigFieldW, 160};
inline constexpr Rect CChannelLabel{kConfigLabelX, 43, kConfigLabelW, 20};
inline constexpr Rect ChannelComboBox{kConfigFieldX, 40, kConfigFieldW, 240};
inline constexpr Rect CSSIDLabel{kConfigLabelX, 73, kConfigLabelW, 20};
inline constexpr Rect CSSIDEdit{kConfigFieldX, 70, kConfigFieldW, 24};
inline constexpr Rect TxRateLabel{kConfigLabelX, 103, kConfigLabelW, 20};
inline constexpr Rect TxRateComboBox{kConfigFieldX, 100, kConfigFieldW, 180};
inline constexpr Rect PreambleLabel{kConfigLabelX, 133, kConfigLabelW, 20};
inline constexpr Rect PreambleComboBox{kConfigFieldX, 130, kConfigFieldW, 160};
inline constexpr Rect RTSThresholdLabel{kConfigLabelX, 168, kConfigLabelW, 20};
inline constexpr Rect RTSTrackBar{kConfigFieldX - 4, 164, 170, 28};
inline constexpr Rect RTSSizeLabel{380, 168, 50, 20};
inline constexpr Rect FragThresholdLabel{kConfigLabelX, 204, kConfigLabelW, 20};
inline constexpr Rect FragmentationTrackBar{kConfigFieldX - 4, 200, 170, 28};
inline constexpr Rect FragmentationSizeLabel{380, 204, 50, 20};
inline constexpr Rect ChangeButton{342, 246, 90, 28};

// Encryption page.
inline constexpr Rect EncryptionGroupBox{8, 2, 424, 52};
inline constexpr Rect EncryptionLabel{20, 25, 170, 20};
inline constexpr Rect EncryptionComboBox{200, 22, 220, 120};
inline constexpr Rect WEPKeyGroupBox{8, 56, 424, 124};
inline constexpr int kKeyLabelX = 20, kKeyEditX = 100, kKeyTop = 74, kKeyStep = 26;
inline constexpr Rect KeyLabel(int n) {
    return {kKeyLabelX, kKeyTop + 3 + kKeyStep * n, 76, 20};
}
inline constexpr Rect KeyEdit(int n) {
    return {kKeyEditX, kKeyTop + kKeyStep * n, 320, 24};
}
inline constexpr Rect WEPConfigGroupBox{8, 182, 324, 106};
inline constexpr Rect WEPIDLabel{20, 203, 146, 20};
inline constexpr Rect WEPIDComboBox{170, 200, 152, 140};
inline constexpr Rect WEPModeLabel{20, 231, 146, 20};
inline constexpr Rect WEPModeComboBox{170, 228, 152, 100};
inline constexpr Rect AuthenticationLabel{20, 259, 146, 20};
inline constexpr Rect AuthenticationComboBox{170, 256, 152, 100};
inline constexpr Rect WEPModifyButton{342, 258, 90, 28};

// About page.
inline constexpr Rect AboutGroupBox{4, 2, 428, 290};
inline constexpr Rect CompanyImage{202, 16, 32, 32};
inline constexpr Rect CopyRightLabel(int n) {
    return {16, 54 + 20 * n, 404, 20};
}
inline constexpr Rect DriverGroupBox{16, 120, 404, 52};
inline constexpr Rect DriverLabel{30, 143, 170, 20};
inline constexpr Rect DriverVersionLabel{210, 143, 196, 20};
inline constexpr Rect FirmwareGroupBox{16, 176, 404, 52};
inline constexpr Rect FirmwareLabel{30, 199, 170, 20};
inline constexpr Rect FirmwareVersionLabel{210, 199, 196, 20};
inline constexpr Rect ApplicationGroupBox{16, 232, 404, 52};
inline constexpr Rect ApplicationLabel{30, 255, 170, 20};
inline constexpr Rect ApplicationVersionLabel{210, 255, 196, 20};

}  // namespace wlan::layout
