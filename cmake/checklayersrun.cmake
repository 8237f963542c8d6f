# Run by cmake/checklayers.cmake at configure time and by the build's
# vorna_check_layers target:
#   cmake -DSOURCE_DIR=<source root> -DLAYERS=<libraries' file lists>
#         -DFOLDERS=<cmake/folders.cmake> -P checklayersrun.cmake
# Fails, naming both files, on the first include that does not go down the
# order of cmake/folders.cmake, and on a library's file whose folder is of
# another layer (a folder's name tells its layer).
cmake_policy(VERSION 3.16)
include(${LAYERS})
include(${FOLDERS})
# The order's file as the messages name it: from the source root when it is there.
file(RELATIVE_PATH _order ${SOURCE_DIR} ${FOLDERS})
if(_order MATCHES "^\\.\\./")
  set(_order ${FOLDERS})
endif()

set(_folders "")
foreach(entry ${VORNA_FOLDERS})
  string(REPLACE ":" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 layer)
  list(APPEND _folders ${folder})
  set(_layer_of_${folder} ${layer})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    message(FATAL_ERROR "${_order} lists ${folder}/, which is not in the source tree")
  endif()
endforeach()

# Which layers a layer may include besides its own folder's files.
set(_reaches_core core)
set(_reaches_device device)
set(_reaches_ui core device ui)

# One folder, one layer: every file a library builds lies in a folder of its layer.
foreach(library core device ui)
  foreach(file ${vorna${library}_files})
    string(REGEX REPLACE "/.*" "" folder "${file}")
    if(NOT folder IN_LIST _folders)
      message(FATAL_ERROR "${file} is built into vorna${library}, but its folder ${folder}/ is "
                          "not in ${_order}: list it there with its layer")
    endif()
    if(NOT _layer_of_${folder} STREQUAL library)
      message(FATAL_ERROR "${file} is built into vorna${library}, but its folder ${folder}/ is "
                          "${_layer_of_${folder}} in ${_order}: a folder holds one layer")
    endif()
  endforeach()
endforeach()

# Every include goes down the order, to a layer its own reaches.
foreach(folder ${_folders})
  list(FIND _folders ${folder} rank)
  set(layer ${_layer_of_${folder}})
  file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" target "${included}")
      if(target STREQUAL folder OR "${file}>${included}" IN_LIST VORNA_UPWARD_INCLUDES)
        continue()
      endif()
      if(NOT target IN_LIST _folders)
        if(IS_DIRECTORY ${SOURCE_DIR}/${target})
          message(FATAL_ERROR "${file} (${folder}/, ${layer}) includes ${included}, whose folder "
                              "${target}/ is not in ${_order}")
        endif()
        continue()
      endif()
      list(FIND _folders ${target} target_rank)
      set(target_layer ${_layer_of_${target}})
      if(target_rank GREATER rank)
        message(FATAL_ERROR "Upward include: ${file} (${folder}/, ${layer}) includes ${included} "
                            "(${target}/, ${target_layer}), which is above it in ${_order}")
      endif()
      if(NOT target_layer IN_LIST _reaches_${layer})
        message(FATAL_ERROR "Include across layers: ${file} (${folder}/, ${layer}) includes "
                            "${included} (${target}/, ${target_layer}), which ${layer} cannot reach")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(pair ${VORNA_UPWARD_INCLUDES})
  string(REPLACE ">" ";" files "${pair}")
  list(GET files 0 file)
  list(GET files 1 included)
  set(still "")
  if(EXISTS ${SOURCE_DIR}/${file})
    file(STRINGS ${SOURCE_DIR}/${file} still REGEX "#include \"${included}\"")
  endif()
  if(NOT still)
    message(WARNING "${file} no longer includes ${included}: remove it from VORNA_UPWARD_INCLUDES in ${_order}")
  endif()
endforeach()
