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

# A terminal plug-in, set up whole from its own files:
#   vexo_add_terminal_plugin(<name> ENTRY <file> SOURCES <files...> [IMAGES <files...>]
#                            [TS <files...>] [LIBS <libraries...>])
# Everything but the entry, the plug-in class included, is the static library <name>_core, which
# the tests link to drive the same code; the Qt module bin/plugins/<name>/lib<name>.so is the
# ENTRY source with the core linked whole. IMAGES are embedded as ":/images/images/<file name>"
# (or "<file>=<name>" for another name),
# each TS catalogue compiled and embedded as ":/i18n/translations/<its name>.qm"; LIBS are the
# core's own libraries beside the kernel and Qt Widgets.
function(vexo_add_terminal_plugin name)
  cmake_parse_arguments(P "" "ENTRY" "SOURCES;IMAGES;TS;LIBS" ${ARGN})
  set(_core ${name}_core)
  add_library(${_core} STATIC ${P_SOURCES})
  set_target_properties(${_core} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON AUTOUIC ON)
  target_include_directories(${_core} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${_core} PUBLIC vexo_kernel Qt6::Widgets ${P_LIBS})

  if(P_IMAGES)
    set(_images)
    foreach(_img IN LISTS P_IMAGES)
      string(REPLACE "=" ";" _parts "${_img}")
      list(GET _parts 0 _img)
      get_filename_component(_path ${_img} ABSOLUTE)
      get_filename_component(_file ${_img} NAME)
      list(LENGTH _parts _n)
      if(_n GREATER 1)
        list(GET _parts 1 _file)
      endif()
      set_source_files_properties(${_path} PROPERTIES QT_RESOURCE_ALIAS ${_file})
      list(APPEND _images ${_path})
    endforeach()
    qt_add_resources(${_core} ${name}_images PREFIX "/images/images" FILES ${_images})
  endif()

  if(P_TS AND TARGET Qt6::lrelease)
    set(_qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n)
    set(_ts)
    foreach(_file IN LISTS P_TS)
      get_filename_component(_path ${_file} ABSOLUTE)
      list(APPEND _ts ${_path})
    endforeach()
    set_source_files_properties(${_ts} PROPERTIES OUTPUT_LOCATION ${_qm_dir})
    qt_add_lrelease(${_core} TS_FILES ${_ts} QM_FILES_OUTPUT_VARIABLE _qm)
    qt_add_resources(${_core} ${name}_i18n PREFIX "/i18n/translations" BASE ${_qm_dir} FILES ${_qm})
  endif()

  add_library(${name} MODULE ${P_ENTRY})
  _vexo_plugin_exports(${name})
  target_link_libraries(${name} PRIVATE vexo_kernel Qt6::Widgets "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_core}>")
  set_target_properties(${name} PROPERTIES AUTOMOC ON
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
