#pragma once
// The update-period and archive controls that the Update and Archive pages and the settings'
// Feeds page share (same control ids in each resource).
#include <windows.h>

#include <string>

namespace UpdateControls {
// Fills the period list with its five texts and selects "Hour".
void FillPeriodList(HWND page);
// Checks the radio for the period, enables the list or the edit, writes "hh:mm:ss" into the
// edit. The plug-in variant also enables "Update on start".
void ShowPeriod(HWND page, int period, bool pluginVariant);
// A click on one of the three radios.
void OnPeriodRadio(HWND page, int radioId, bool pluginVariant);
// The period the controls give (`oldPeriod` when "Check every" has no selection).
int ReadPeriod(HWND page, int oldPeriod);

// 0 when "Custom" is not chosen or its text is a period the page may store; else the id of
// the text, with the message to show.
int CheckPeriod(HWND page, std::string& message);

void ShowArchive(HWND page, bool enabled, bool byRecords, int depth);
void EnableArchive(HWND page, bool enabled);
void ReadArchive(HWND page, bool& enabled, bool& byRecords, int& depth);
// 0 when archiving is off or the chosen count is one it may store (an empty or 0 count would
// drop the whole archive at the next update); else the count's id, with the message.
int CheckArchive(HWND page, std::string& message);
} // namespace UpdateControls
