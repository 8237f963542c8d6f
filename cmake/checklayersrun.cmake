# Run by the vorna_check_layers target (cmake/checklayers.cmake): fails on the
# first include that goes up, or across from the device to the core.
include(${LAYERS})

# A layer's files: its sources and the headers beside them.
function(vorna_layer_files layer out)
  set(files ${${layer}_files})
  foreach(file ${${layer}_files})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${file})
    if(EXISTS ${SOURCE_DIR}/${header})
      list(APPEND files ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

vorna_layer_files(vornacore core)
vorna_layer_files(vornadevice device)
vorna_layer_files(vornaui ui)

function(vorna_check layer files forbidden own_folder)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      list(FIND forbidden ${included} found)
      if(NOT found EQUAL -1 OR (own_folder AND NOT included MATCHES "^${own_folder}/"))
        message(FATAL_ERROR "${file} (${layer}) includes ${included}, which is not below it")
      endif()
    endforeach()
  endforeach()
endfunction()

vorna_check(vornacore "${core}" "${device};${ui}" "")
vorna_check(vornadevice "${device}" "${core};${ui}" "device")
