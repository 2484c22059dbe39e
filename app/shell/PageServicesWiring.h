#pragma once
// The main frame's page services in the program: what the frame asks of the
// page views, the pane frames and their panes. The frame manager calls it for
// every main frame it makes, before the frame's window exists (the frame then
// adds the symbol and order services it answers itself).
class CMainFrame;

void WirePageServices(CMainFrame* pFrame);
