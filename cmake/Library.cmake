# ve_library(NAME DIR DEPS...): one static library from every .cpp below DIR.
# Headers are included from the repository root ("engine/core/Log.h").
function(ve_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# ve_test(NAME DEPS...): one GoogleTest executable from every .cpp in the current folder.
function(ve_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VE_TEST_DATA_DIR="${VE_DATA_DIR}"
                                             VE_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             VE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT ARG_LABELS)
    set(ARG_LABELS ${name})  # an empty label would swallow the next property
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${ARG_LABELS}"
                                  ENVIRONMENT "VE_DATA_DIR=${VE_DATA_DIR};VE_USER_DIR=${CMAKE_BINARY_DIR}/test-user"
                                  SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
