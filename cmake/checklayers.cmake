# Every build checks that includes only go down the layers: no source of
# vornacore includes a header of vornadevice or vornaui, and vornadevice
# includes only its own folder. Qt's own headers are kept out by what each
# layer links; this also catches a header of ours that a lower layer could
# reach by its path.

set(_vorna_layer_list ${CMAKE_BINARY_DIR}/vorna-layers.cmake)
set(_vorna_layer_content "")
foreach(layer vornacore vornadevice vornaui)
  get_target_property(_sources ${layer} SOURCES)
  set(_files "")
  foreach(source ${_sources})
    if(source MATCHES "\\.(h|cpp)$")
      file(RELATIVE_PATH _relative ${CMAKE_SOURCE_DIR} ${source})
      list(APPEND _files ${_relative})
    endif()
  endforeach()
  string(APPEND _vorna_layer_content "set(${layer}_files \"${_files}\")\n")
endforeach()
file(WRITE ${_vorna_layer_list} "${_vorna_layer_content}")

add_custom_target(vorna_check_layers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${_vorna_layer_list}
          -P ${CMAKE_SOURCE_DIR}/cmake/checklayersrun.cmake
  COMMENT "Checking that includes go down the layers"
  VERBATIM)
add_dependencies(vornacore vorna_check_layers)
add_dependencies(vornadevice vorna_check_layers)
