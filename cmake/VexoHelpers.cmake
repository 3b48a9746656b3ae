# Shared helpers for the project's CMake files.

# Collects the sources of a folder tree.
function(vexo_glob_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# Plug-in modules export their Qt entry only: they all load into one process, and a class of one
# must never bind to another plug-in's class of the same name.
function(_vexo_plugin_exports name)
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin_exports.map)
endfunction()

# A protocol plug-in: a Qt module library in bin/protocols.
function(vexo_add_protocol_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  _vexo_plugin_exports(${name})
  target_link_libraries(${name} PRIVATE vexo_kernel ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VEXO_BIN_DIR}/protocols PREFIX "lib")
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}/protocols)
endfunction()

# A terminal plug-in: a Qt module library in bin/plugins/<name>.
function(vexo_add_terminal_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  _vexo_plugin_exports(${name})
  target_link_libraries(${name} PRIVATE vexo_kernel Qt6::Widgets ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VEXO_BIN_DIR}/plugins/${name} PREFIX "lib")
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/${name})
endfunction()

function(_vexo_sim_deps target)
  foreach(dep vexo-node-sim vexoproto_native_plugin)
    if(TARGET ${dep})
      add_dependencies(${target} ${dep})
    endif()
  endforeach()
endfunction()

# A QtTest case: one executable per tst_*.cpp, run offscreen by CTest.
# FIXTURE_DIR names the folder of the test's source so fixtures sit beside it.
# SIM: the test runs against the node simulator through the native plug-in (tests/support/common/simhost.h),
# so both are built first.
function(vexo_add_qtest src)
  cmake_parse_arguments(T "SIM" "" "LIBS;SOURCES" ${ARGN})
  get_filename_component(_name ${src} NAME_WE)
  get_filename_component(_dir ${src} DIRECTORY)
  if(_dir STREQUAL "")
    set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  elseif(NOT IS_ABSOLUTE "${_dir}")
    set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${_dir})
  endif()
  get_filename_component(_area ${_dir} NAME)
  set(_target ${_area}_${_name})
  add_executable(${_target} ${src} ${T_SOURCES})
  target_link_libraries(${_target} PRIVATE vexo_kernel Qt6::Test ${T_LIBS})
  target_compile_definitions(${_target} PRIVATE FIXTURE_DIR="${_dir}"
    VEXO_BIN_DIR="${VEXO_BIN_DIR}")
  target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/common)
  if(T_SIM)
    target_link_libraries(${_target} PRIVATE Qt6::Network)
    # The simulator and the plug-in are defined later in the tree.
    cmake_language(EVAL CODE "
      cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL _vexo_sim_deps ${_target})")
  endif()
  set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${_area}/${_name} COMMAND ${_target})
  set_tests_properties(${_area}/${_name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false"
    TIMEOUT 300)
endfunction()
