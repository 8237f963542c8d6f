# One case of the layer and folder check:
#   cmake -DCASE=<name> -DCHECK=<checklayersrun.cmake> -DWORK=<empty folder> -P layercase.cmake
# Builds a tree of five folders (bottom up: low core, dev device, mid core,
# high ui, top ui) and a stray folder outside the order, adds the case's one
# include, runs the check and compares its verdict and message.
cmake_minimum_required(VERSION 3.16)

# name | including file | included header | what the message says ("" = passes)
set(cases
  "down|high/view.cpp|low/data.h|"
  "same_folder|low/data.cpp|low/data.h|"
  "upward_core|low/data.cpp|mid/calc.h|Upward include: low/data.cpp (low/, core) includes mid/calc.h (mid/, core)"
  "upward_ui|high/view.h|top/window.h|Upward include: high/view.h (high/, ui) includes top/window.h (top/, ui)"
  "core_to_device|mid/calc.cpp|dev/port.h|Include across layers: mid/calc.cpp (mid/, core) includes dev/port.h (dev/, device)"
  "device_to_core|dev/port.cpp|low/data.h|Include across layers: dev/port.cpp (dev/, device) includes low/data.h (low/, core)"
  "unlisted_folder|high/view.cpp|stray/thing.h|high/view.cpp (high/, ui) includes stray/thing.h, whose folder stray/ is not in"
  "wrong_layer|high/view.cpp|low/data.h|high/view.cpp is built into vornacore, but its folder high/ is ui"
  "listed_exception|low/data.cpp|top/window.h|"
)

set(found FALSE)
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  if(name STREQUAL CASE)
    list(GET fields 1 file)
    list(GET fields 2 included)
    list(LENGTH fields count)
    set(expected "")
    if(count GREATER 3)
      list(GET fields 3 expected)
    endif()
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "No case named ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK})
foreach(header low/data.h dev/port.h mid/calc.h high/view.h top/window.h stray/thing.h)
  file(WRITE ${WORK}/src/${header} "#pragma once\n")
endforeach()
file(WRITE ${WORK}/src/${file} "#include \"${included}\"\n")

# The libraries' files: the case's file goes into its folder's library, but
# for the case that puts it into another.
set(vornacore_files low/data.h mid/calc.h)
set(vornadevice_files dev/port.h)
set(vornaui_files high/view.h top/window.h)
set(library_of_low core)
set(library_of_dev device)
set(library_of_mid core)
set(library_of_high ui)
set(library_of_top ui)
string(REGEX REPLACE "/.*" "" folder "${file}")
set(library ${library_of_${folder}})
if(CASE STREQUAL "wrong_layer")
  set(library core)
endif()
list(APPEND vorna${library}_files ${file})
file(WRITE ${WORK}/layers.cmake "")
foreach(library core device ui)
  file(APPEND ${WORK}/layers.cmake "set(vorna${library}_files \"${vorna${library}_files}\")\n")
endforeach()

set(exceptions "")
if(CASE STREQUAL "listed_exception")
  set(exceptions "${file}>${included}")
endif()
file(WRITE ${WORK}/folders.cmake
  "set(VORNA_FOLDERS low:core dev:device mid:core high:ui top:ui)\nset(VORNA_UPWARD_INCLUDES \"${exceptions}\")\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/src -DLAYERS=${WORK}/layers.cmake
          -DFOLDERS=${WORK}/folders.cmake -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The message is wrapped at spaces: read it on one line.
string(REGEX REPLACE "[ \t\r\n]+" " " message "${output}")

if(expected STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CASE}: ${file} including ${included} should pass, but the check says: ${message}")
  endif()
else()
  if(result EQUAL 0)
    message(FATAL_ERROR "${CASE}: ${file} including ${included} should fail, but the check passed")
  endif()
  string(FIND "${message}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${CASE}: expected \"${expected}\" in the message, got: ${message}")
  endif()
endif()
message(STATUS "${CASE}: ${file} including ${included}: as expected")
