#pragma once
// Connects the trade service dialogs to the program: their services to the
// trade manager, the user-id stores and the profile, and the trade and data
// managers' dialog hooks to the dialogs. Called once at start-up after the
// managers' own services are set.
void WireTradeDialogs();
