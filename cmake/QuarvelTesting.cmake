include(GoogleTest)

# quarvel_add_tests(<name> LIBS <libs...> [GUI] [SERIAL])
# Builds every tests/*.cpp of the calling folder into one GoogleTest program.
# GUI tests run under the Xvfb display that scripts/test provides. SERIAL
# runs each test alone: tests of the keyboard focus or the clipboard share
# the display with every other test program.
function(quarvel_add_tests name)
  cmake_parse_arguments(ARG "GUI;SERIAL" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUARVEL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    QUARVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(ARG_GUI)
    set(labels gui)
  else()
    set(labels unit)
  endif()
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${labels} RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${labels})
  endif()
endfunction()
