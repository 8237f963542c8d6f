# The program's folders from the bottom up, each with its layer (the library
# its sources build into: core, device or ui). A file may include, besides its
# own folder's headers, only a header of a folder listed before its own, and of
# a layer below or beside its own: ui reaches core, device and ui; core reaches
# core; device reaches device only. An order has no loops, so neither can the
# includes. cmake/checklayers.cmake fails the configure and the build on any
# other include, naming the including file and the included header.
# A new folder goes in here, above every folder it includes.
set(VORNA_FOLDERS
  store:core          # settings keys, values of the settings file as text
  identity:core       # name, version, settings-store identity, translator, data files
  measures:core       # measures and verdict of a curve, and their texts
  model:core          # Acquisition, Implant, ImplantMeasures
  sound:core          # which cue a sample calls for, the cues rendered, the player
  files:core          # the acquisition file format
  journal:core        # the crash-safe journal and its recovery
  archive:core        # the archive's database, indexer, queries, service, thread
  device:device       # the meter link
  windowstore:ui      # what the window remembers, typed reading, the store check
  graph:ui            # the plot of one implant
  readouts:ui         # the measures on screen and their colours
  linkstatus:ui       # the link notice, battery and gain
  filedialogs:ui      # save and open with their dialogs, the remembered folder
  report:ui           # the report page and its commands
  archivewindow:ui    # the archive's window and its settings page
  summary:ui          # the session summary
  soundui:ui          # the cues' outputs (Qt Multimedia, waveOut), mute and settings page
  settings:ui         # the settings dialog and its access code
  language:ui         # the language, help and About commands
  instance:ui         # one running program per user
  acquisition:ui      # start, pause, stop and the meter's link
  workspace:ui        # MainWindow, the implant tabs
  app:ui              # start-up
)

# Includes that still go up, each "including file>included header"; none is
# ever added.
set(VORNA_UPWARD_INCLUDES)
