# Helpers shared by the folders' CMakeLists.

# Every .cpp and .h under the calling folder, re-globbed at build time so new files join without
# a CMake edit. An empty folder gets the placeholder, so its library exists before its sources.
function(terminal_folder_sources out)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_x ${ARG_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(NOT _src)
    set(_src ${TERMINAL_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One static library for the calling folder, named after it.
function(terminal_folder_library name)
  terminal_folder_sources(_src)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${TERMINAL_SOURCE_DIR})
endfunction()

# Tests that run a second time on the server backend (tests/support/TestServer.h) as <name>_sqlserver.
set(TERMINAL_SERVER_BACKEND_TESTS tst_jobstart tst_jobend tst_jobend_concurrent tst_stockmove tst_routecard)
# The one line a server-backend run prints when no SQL Server test database is named.
set(TERMINAL_SERVER_SKIP "names no SQL Server test database")

# Every tst_*.cpp under the calling folder is one Qt Test executable linked with the given
# libraries only, registered with CTest.
function(terminal_folder_tests)
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    add_executable(${_name} ${_t})
    target_link_libraries(${_name} PRIVATE ${ARGN})
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600
                         SKIP_REGULAR_EXPRESSION "${TERMINAL_SERVER_SKIP}")
    if(_name IN_LIST TERMINAL_SERVER_BACKEND_TESTS)
      add_test(NAME ${_name}_sqlserver COMMAND ${_name})
      set_tests_properties(${_name}_sqlserver PROPERTIES
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TERMINAL_TEST_BACKEND=SQLSERVER" TIMEOUT 600
                           SKIP_REGULAR_EXPRESSION "${TERMINAL_SERVER_SKIP}")
    endif()
  endforeach()
endfunction()
