# Unity batches that keep apart the units whose file-local names repeat one another's.
#
# cmake/unity_apart.txt lists, a line each, units of one target that must not share a
# batch: plug-ins of one shape (every bank's nosso-número rules in an anonymous
# namespace, every record table's segments), or helpers that happen to bear one name.
# A unit alone on its line is compiled on its own. Each target's units are dealt into
# batches of at most QUIRA_UNITY_BATCH, a unit going to the first batch that holds none of
# the units listed with it.

# Reads the list into QUIRA_UNITY_LINES_OF_<unit> (the numbers of the lines naming it) and
# QUIRA_UNITY_ALONE_<unit>, in the caller's scope.
macro(quira_unity_read_apart)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_apart.txt apart_lines REGEX "^[^#]")
  # A line added to the list deals the batches anew at the next build.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/unity_apart.txt)
  set(apart_number 0)
  foreach(apart_line IN LISTS apart_lines)
    string(REGEX REPLACE "[ \t]+" ";" apart_units "${apart_line}")
    list(REMOVE_ITEM apart_units "")
    list(LENGTH apart_units apart_size)
    foreach(apart_unit IN LISTS apart_units)
      string(MAKE_C_IDENTIFIER "${apart_unit}" apart_id)
      if(apart_size EQUAL 1)
        set(QUIRA_UNITY_ALONE_${apart_id} ON)
      else()
        list(APPEND QUIRA_UNITY_LINES_OF_${apart_id} ${apart_number})
      endif()
    endforeach()
    math(EXPR apart_number "${apart_number} + 1")
  endforeach()
endmacro()

# The first batch of BATCHES that has room and none of TAGS, or BATCHES for a new one.
function(quira_unity_choose out batches tags)
  if(batches GREATER 0)
    math(EXPR last "${batches} - 1")
    foreach(b RANGE ${last})
      if(size_${b} LESS QUIRA_UNITY_BATCH)
        set(clash OFF)
        foreach(tag IN LISTS tags)
          if(tag IN_LIST tags_${b})
            set(clash ON)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(${out} ${b} PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# Writes FILE with CONTENT unless it holds that already, so that dealing the batches again
# at a configure recompiles only the batches that changed.
function(quira_unity_write file content)
  if(EXISTS ${file})
    file(READ ${file} current)
    if(current STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# The batches are files of our own rather than CMake's unity files, which include each
# unit by its absolute path: that path is in the compiler's output, so a clone in another
# folder would miss every batch in the compiler cache. Ours include each unit relative to
# the batch, and the cache takes the compile line relative to the build folder.
function(quira_unity_group target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batches 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE full)
    get_property(generated SOURCE ${full} TARGET_DIRECTORY ${target} PROPERTY GENERATED)
    if(generated)
      continue()
    endif()
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${full})
    string(MAKE_C_IDENTIFIER "${relative}" id)
    if(QUIRA_UNITY_ALONE_${id})
      continue()
    endif()
    set(tags ${QUIRA_UNITY_LINES_OF_${id}})
    quira_unity_choose(chosen ${batches} "${tags}")
    if(chosen EQUAL batches)
      math(EXPR batches "${batches} + 1")
      set(size_${chosen} 0)
      set(tags_${chosen} "")
      set(units_${chosen} "")
    endif()
    math(EXPR size_${chosen} "${size_${chosen}} + 1")
    list(APPEND tags_${chosen} ${tags})
    list(APPEND units_${chosen} ${full})
  endforeach()
  if(batches EQUAL 0)
    return()
  endif()
  set(batch_dir ${binary_dir}/quira_unity)
  math(EXPR last "${batches} - 1")
  foreach(b RANGE ${last})
    set(content "")
    foreach(unit IN LISTS units_${b})
      file(RELATIVE_PATH from_batch ${batch_dir} ${unit})
      string(APPEND content "#include \"${from_batch}\"\n")
    endforeach()
    set(batch ${batch_dir}/${target}_${b}.cpp)
    quira_unity_write(${batch} "${content}")
    # A unit two targets of one folder share is marked once for both: each compiles it
    # in a batch of its own (a batch of one unit too, for that reason).
    set_source_files_properties(${units_${b}} TARGET_DIRECTORY ${target}
      PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batch})
  endforeach()
endfunction()

function(quira_unity_batches targets)
  quira_unity_read_apart()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      quira_unity_group(${target})
    endif()
  endforeach()
endfunction()
