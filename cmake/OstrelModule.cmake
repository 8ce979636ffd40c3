# One static library per source folder: every .cpp below it is compiled, so
# adding a file needs no edit here. A folder without sources yet is an
# interface library that only passes its dependencies on. EXCLUDE names
# sub-folders that build targets of their own.
function(ostrel_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(ostrel_${name} STATIC ${sources})
    target_include_directories(ostrel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${ARG_INCLUDES})
    target_link_libraries(ostrel_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(ostrel_${name} INTERFACE)
    target_include_directories(ostrel_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${ARG_INCLUDES})
    target_link_libraries(ostrel_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
