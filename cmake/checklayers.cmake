# Includes only go down: down the layers (vornacore, vornadevice, vornaui) and
# down the order of the folders in cmake/folders.cmake, where each folder has
# one layer. The check runs at configure time, so cmake fails on an upward
# include, and again before every build of the libraries, so an include added
# since fails the build; either way the message names the including file and
# the included header. Qt's own headers are kept out by what each layer links.

set(_vorna_layer_list ${CMAKE_BINARY_DIR}/vorna-layers.cmake)
set(_vorna_layer_content "")
foreach(layer vornacore vornadevice vornaui)
  get_target_property(_sources ${layer} SOURCES)
  set(_files "")
  foreach(source ${_sources})
    file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${source})
    if(_relative MATCHES "\\.(h|cpp)$" AND NOT _relative MATCHES "^\\.\\./")
      list(APPEND _files ${_relative})
    endif()
  endforeach()
  string(APPEND _vorna_layer_content "set(${layer}_files \"${_files}\")\n")
endforeach()
file(WRITE ${_vorna_layer_list} "${_vorna_layer_content}")

set(_vorna_check_layers
  ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${_vorna_layer_list}
  -DFOLDERS=${CMAKE_SOURCE_DIR}/cmake/folders.cmake -P ${CMAKE_SOURCE_DIR}/cmake/checklayersrun.cmake)
execute_process(COMMAND ${_vorna_check_layers} RESULT_VARIABLE _vorna_layers_result
                ERROR_VARIABLE _vorna_layers_message)
string(REGEX REPLACE "CMake (Error|Warning) at [^\n]*\n" "" _vorna_layers_message
       "${_vorna_layers_message}")
string(REGEX REPLACE "[ \t]*\n[ \t\n]*" " " _vorna_layers_message "${_vorna_layers_message}")
string(STRIP "${_vorna_layers_message}" _vorna_layers_message)
if(NOT _vorna_layers_result EQUAL 0)
  message(FATAL_ERROR "${_vorna_layers_message}")
elseif(_vorna_layers_message)
  message(WARNING "${_vorna_layers_message}")
endif()

add_custom_target(vorna_check_layers
  COMMAND ${_vorna_check_layers}
  COMMENT "Checking that includes go down the layers and the folders"
  VERBATIM)
add_dependencies(vornacore vorna_check_layers)
add_dependencies(vornadevice vorna_check_layers)
add_dependencies(vornaui vorna_check_layers)
