# The counter's translations: one Qt Linguist source per language in this folder, compiled into the
# interface layer (and so the App library) as resources under :/i18n. English is the source language;
# its file holds only the plural forms of the texts that show a count ("1 point", "2 points").
#   cmake --build build --target update_translations    refreshes every .ts file from the sources
include_guard()

# Every language the counter offers besides English; each has translations/counterside_<code>.ts.
set(COUNTERSIDE_LANGUAGES es fr de ar)
# The languages whose translation is complete and must stay so: the build fails when one of them leaves a
# text unfinished. A language joins this list once its translator has finished it.
set(COUNTERSIDE_SHIPPED_LANGUAGES es fr de ar)

set(COUNTERSIDE_TS_FILES)
foreach(language IN LISTS COUNTERSIDE_LANGUAGES)
    list(APPEND COUNTERSIDE_TS_FILES ${PROJECT_SOURCE_DIR}/translations/counterside_${language}.ts)
endforeach()

# lupdate reads every source of the application and its host; without line numbers, a moved text
# leaves the .ts files alone.
file(GLOB_RECURSE counterside_translated_sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
    ${PROJECT_SOURCE_DIR}/host/*.cpp ${PROJECT_SOURCE_DIR}/host/*.h)
qt_add_translations(app_ui
    TS_FILES ${COUNTERSIDE_TS_FILES}
    SOURCES ${counterside_translated_sources}
    RESOURCE_PREFIX /i18n
    LUPDATE_OPTIONS -locations none)

# English needs only its plural forms; a target of its own, since lupdate takes -pluralonly per run.
set(plurals_ts_file ${PROJECT_SOURCE_DIR}/translations/counterside_en.ts)
add_custom_target(app_ui_plurals)
qt_add_lupdate(app_ui_plurals
    TS_FILES ${plurals_ts_file}
    SOURCES ${counterside_translated_sources}
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/app
    OPTIONS -locations none -pluralonly -source-language en -target-language en)
qt_add_lrelease(app_ui_plurals TS_FILES ${plurals_ts_file} QM_FILES_OUTPUT_VARIABLE plurals_qm_file)
qt_add_resources(app_ui app_ui_plurals PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${plurals_qm_file})

set(shipped_ts_files ${plurals_ts_file})
foreach(language IN LISTS COUNTERSIDE_SHIPPED_LANGUAGES)
    list(APPEND shipped_ts_files ${PROJECT_SOURCE_DIR}/translations/counterside_${language}.ts)
endforeach()
set(check_script ${PROJECT_SOURCE_DIR}/cmake/check_translations.cmake)
set(check_stamp ${CMAKE_CURRENT_BINARY_DIR}/translations_checked.stamp)
add_custom_command(OUTPUT ${check_stamp}
    COMMAND ${CMAKE_COMMAND} "-DTS_FILES=${shipped_ts_files}" -P ${check_script}
    COMMAND ${CMAKE_COMMAND} -E touch ${check_stamp}
    DEPENDS ${check_script} ${shipped_ts_files}
    COMMENT "Checking that the shipped translations are finished"
    VERBATIM)
add_custom_target(check_translations DEPENDS ${check_stamp})
add_dependencies(app_ui check_translations)
