// The page loads and refreshes that the start-up sequence and the poll tick call. The settings
// pages (Configuration, Encryption) and the monitoring pages (Status, Counter, AP Browser,
// About) give them their bodies; until then they leave the pages as the window built them.
#include "app/MainForm.h"

namespace wlan {

void TMainForm::LoadConfigurationTab() {}
void TMainForm::LoadEncryptionTab() {}
void TMainForm::StatusTabSheetShow() {}
void TMainForm::CounterTabSheetShow() {}
void TMainForm::ApBrowserTabSheetShow() {}
void TMainForm::AboutTabSheetShow() {}

}  // namespace wlan
