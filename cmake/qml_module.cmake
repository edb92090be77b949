# The interface: one QML module compiled into a static library (with its
# plugin) that both the program and the QML test runner link. Included from
# the top-level list so that resource paths keep their "qml/" folder:
# qrc:/VeskVaroravudERP/qml/main.qml.
file(GLOB_RECURSE VESK_QML_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/qml/*.qml ${PROJECT_SOURCE_DIR}/qml/*.js ${PROJECT_SOURCE_DIR}/qml/*.mjs)
list(SORT VESK_QML_FILES)
# The theme is a singleton: views read Theme.primary, Theme.border, ...
set_source_files_properties(qml/components/kit/Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
# The CSV imports of the session, which outlive the views that show them.
set_source_files_properties(qml/components/kit/ImportRuns.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

# The module's qmldir, type information and a copy of its files land in
# build/qml/VeskVaroravudERP, where qmllint finds "import VeskVaroravudERP";
# the program itself reads everything from the compiled-in resources. The
# lint gate is the CTest entry "qmllint" (scripts/lint with .qmllint.ini).
qt_add_library(vesk_qml STATIC)
# The sanitizer build checks the C++ code: its QML is not compiled ahead.
set(_vesk_qml_cachegen)
if(VESK_SANITIZE)
    set(_vesk_qml_cachegen NO_CACHEGEN)
endif()
qt_add_qml_module(vesk_qml
    URI VeskVaroravudERP
    VERSION 1.0
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/VeskVaroravudERP
    # "import VeskVaroravudERP" brings the core types too (VeskTableEngine,
    # AppSettings, ApiScope, ...).
    IMPORTS VeskVaroravudERP.Core
    ${_vesk_qml_cachegen}
    QML_FILES ${VESK_QML_FILES})
target_link_libraries(vesk_qml PRIVATE Qt6::Quick Qt6::QuickControls2)
# Whoever links the interface links the core types it imports.
target_link_libraries(vesk_qml INTERFACE vesk_coreplugin)
