#include "MainFrame.h"

#include "StringTable.h"

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, VlrLoadString(57344), wxDefaultPosition, wxSize(800, 560))
{
}
