// Every command and control number of the one dispatch table that the main window and all
// views share: push-button ids, menu commands and the internal commands that handlers send
// synchronously to the main window. Numbers only; the handlers live with their windows.
#pragma once

namespace kr {

// Menu commands.
inline constexpr int cmAbout = 12;
inline constexpr int cmDrawsToTestFirst = 101; // 101..106: drawsToTest = command - 100
inline constexpr int cmDrawsToTestLast = 106;
inline constexpr int cmHelpFirst = 109; // 109..118: the main menu's help items
inline constexpr int cmHelpLast = 118;
inline constexpr int cmHelpFrequencyAnalyzer = 109;
inline constexpr int cmHelpRegressionAnalyzer = 110;
inline constexpr int cmHelpConjunctionAnalyzer = 111;
inline constexpr int cmHelpOverdueChart = 112;
inline constexpr int cmHelpFrequencyChart = 113;
inline constexpr int cmHelpPatterns = 114;
inline constexpr int cmHelpEntry = 115;
inline constexpr int cmHelpArchives = 116;
inline constexpr int cmHelpSkippingHabit = 117;
inline constexpr int cmHelpRandomGenerator = 118;
// Help items of the date-selection views (MENU5, MENU7, MENU8) and of the second-level views
// opened from them (MENU_1, MENU_3, MENU_2).
inline constexpr int cmHelpFrequencyChartDate = 1131;
inline constexpr int cmHelpFrequencyChartView = 1132;
inline constexpr int cmHelpEntryDate = 1151;
inline constexpr int cmHelpEntryView = 1152;
inline constexpr int cmHelpTrendDate = 1161;
inline constexpr int cmHelpTrendGraph = 1162;
inline constexpr int cmGoBack100 = 301; // 301..304: back 100, 200, 500, 1000 draws
inline constexpr int cmGoBack200 = 302;
inline constexpr int cmGoBack500 = 303;
inline constexpr int cmGoBack1000 = 304;
inline constexpr int cmGoForward100 = 401; // 401..404: forward 100, 200, 500, 1000 draws
inline constexpr int cmGoForward200 = 402;
inline constexpr int cmGoForward500 = 403;
inline constexpr int cmGoForward1000 = 404;
inline constexpr int cmNumberToTestFirst = 601; // 601..638: testedNumber = command - 600
inline constexpr int cmNumberToTestLast = 638;

// Push-button (control) ids.
inline constexpr int idSpan200 = 717; // 717..721: drawsToTest = id - 716
inline constexpr int idSpan100 = 718;
inline constexpr int idSpan50 = 719;
inline constexpr int idSpan25 = 720;
inline constexpr int idSpan10 = 721;
inline constexpr int idFrequencyAnalyses = 1000; // 1000..1009 open the first-level views
inline constexpr int idRegressionAnalyses = 1001;
inline constexpr int idConjunctionAnalyses = 1002;
inline constexpr int idOverdueChart = 1003;
inline constexpr int idFrequencyChart = 1004;
inline constexpr int idPatterns = 1005;
inline constexpr int idEnterData = 1006;
inline constexpr int idArchives = 1007;
inline constexpr int idSkippingHabit = 1008;
inline constexpr int idRandomGenerator = 1009;
inline constexpr int idSaveEntry = 1000; // the data entry view's own entry for button 1000
inline constexpr int idExitProgram = 1010;
inline constexpr int idExitView = 1013;   // "Exit" of a first-level view
inline constexpr int idNumberDown = 1015; // wraps 1 -> 38
inline constexpr int idNumberUp = 1016;   // wraps 38 -> 1
inline constexpr int idExitSecondLevel = 1017;
inline constexpr int idGenerateRandom = 1019;
inline constexpr int idOpenSecondLevel = 1020; // "View Chart", "Enter/Change Data", "View Graph"
inline constexpr int idDrawBack1 = 1021;
inline constexpr int idDrawAhead1 = 1022;
inline constexpr int idDrawBack8 = 1023;
inline constexpr int idDrawAhead8 = 1024;
inline constexpr int idFirstEnteredDraw = 1025;
inline constexpr int idLastEnteredDraw = 1026;

// Internal commands, sent with no parameter to the main window and routed to the active view.
inline constexpr int cmSaveEntry = 119;
inline constexpr int cmShowDate = 11115;
inline constexpr int cmShowPatterns = 11116;
inline constexpr int cmShowSkipTable = 11117;
inline constexpr int cmEntryClick = 11118;

// Commands of this program's own, beyond those of the views' buttons, menus and panels above:
// 12000 and up, clear of every number the menu and dialog resources carry. Sent by the host
// (keys) or by a view's own mouse handler, with no parameter.
inline constexpr int cmGoToDate = 12000;         // a date view's "Go to Date…" (Ctrl+G)
inline constexpr int cmCalendarDayFirst = 12001; // 12001..12031: select the draw held on day
inline constexpr int cmCalendarDayLast = 12031;  //   command - 12000 of the month shown
inline constexpr int cmTypedNumberFirst = 12101; // 12101..12138: data entry toggles number
inline constexpr int cmTypedNumberLast = 12138;  //   command - 12100, as a click on its box

// The highest command number in use; a command-state store must cover 0..kMaxCommand (the
// menu model's store always does, and more when a template carries a larger id).
inline constexpr int kMaxCommand = cmTypedNumberLast;

} // namespace kr
