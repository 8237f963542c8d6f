# Fails when the translation is not complete: runs lupdate over the sources
# into a copy of the .ts file and looks for entries that are new, unfinished,
# vanished or obsolete.
# Variables: LUPDATE, TS_FILE, SOURCE_DIR, DIRS (';'-separated), WORK_DIR.
file(MAKE_DIRECTORY ${WORK_DIR})
set(copy ${WORK_DIR}/vornatr_en_check.ts)
configure_file(${TS_FILE} ${copy} COPYONLY)
execute_process(
  COMMAND ${LUPDATE} -I ${SOURCE_DIR} -locations none -source-language it -target-language en ${DIRS} -ts ${copy}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

file(READ ${copy} ts)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"(unfinished|vanished|obsolete)\""
       incomplete "${ts}")
# Also catches an empty translation that is not marked at all.
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation></translation>" empty "${ts}")
list(APPEND incomplete ${empty})
list(LENGTH incomplete count)
if(count GREATER 0)
  string(REPLACE ";" "\n" listing "${incomplete}")
  message(FATAL_ERROR "${TS_FILE}: ${count} entries to translate or remove "
                      "(cmake --build <build> --target vorna_lupdate, then translate):\n${listing}")
endif()
message(STATUS "Translation complete:\n${output}")
