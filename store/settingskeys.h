#ifndef VORNA_STORE_SETTINGSKEYS_H
#define VORNA_STORE_SETTINGSKEYS_H

// Identity and keys of the per-user settings store, named once for the whole
// program. Keys inside a group are used after QSettings::beginGroup().
namespace SettingsKeys {

inline constexpr char Organization[] = "Corvane";
inline constexpr char Application[] = "Kestrion";

inline constexpr char Language[] = "language";

inline constexpr char WindowGroup[] = "mainwindow";
inline constexpr char Size[] = "size";
inline constexpr char Pos[] = "pos";
inline constexpr char Maximized[] = "maximized";
inline constexpr char WorkingDir[] = "workingdir";
inline constexpr char DecimalPoint[] = "decimalpoint";
inline constexpr char Pen[] = "pen";
inline constexpr char Brush[] = "brush";
inline constexpr char Doctor[] = "doctor";
inline constexpr char Codes[] = "codes";
inline constexpr char Lots[] = "lots";

// The group the program's settings have always been stored under (kept, so they are found).
inline constexpr char MeterGroup[] = "qx";
inline constexpr char Owner[] = "owner";
inline constexpr char Com[] = "com";
// The meter's gain (a real number, stored at full precision) and its serial
// number (text).
inline constexpr char Gain[] = "gain";
inline constexpr char SerialNumber[] = "serial";

// The archive: SQLite on this computer (the file, empty for the default in the
// per-user data folder) or a PostgreSQL server (never a password), and the
// folders whose files wait to be indexed while the archive was unreachable.
inline constexpr char ArchiveGroup[] = "archive";
inline constexpr char ArchiveKind[] = "kind";
inline constexpr char ArchiveFile[] = "file";
inline constexpr char ArchiveHost[] = "host";
inline constexpr char ArchivePort[] = "port";
inline constexpr char ArchiveDatabase[] = "database";
inline constexpr char ArchiveUser[] = "user";
inline constexpr char ArchivePending[] = "pending";
// The folder last used for the report's and the summary's PDF files.
inline constexpr char FoldersGroup[] = "folders";
inline constexpr char ReportFolder[] = "report";
inline constexpr char SummaryFolder[] = "summary";

// The surgery readout window: whether it is shown and whether it sounds when
// the upper bound is passed; its place (frame top-left), size and maximized
// state, as the main window's.
inline constexpr char ReadoutGroup[] = "surgeryreadout";
inline constexpr char ReadoutShown[] = "shown";
inline constexpr char ReadoutSound[] = "sound";
inline constexpr char ReadoutPos[] = "pos";
inline constexpr char ReadoutSize[] = "size";
inline constexpr char ReadoutMaximized[] = "maximized";

// The sound cues of an acquisition: on or off, and their volume (percent).
inline constexpr char CuesGroup[] = "cues";
inline constexpr char CuesOn[] = "on";
inline constexpr char CuesVolume[] = "volume";

} // namespace SettingsKeys

#endif
