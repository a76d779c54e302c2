# Debian packages made by CPack from one build (scripts/package): counterside, the counter application,
# and rewards-sandbox, the local rewards service for demos and trials. Neither depends on the other.
if(APPLE OR NOT UNIX)
    return()
endif()
include(GNUInstallDirs)

# Packaging installs what it packages, not the whole build with its tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# Bind every symbol at start-up, so that the whole relocation table becomes read-only, as in Debian's
# hardened builds.
foreach(target IN ITEMS counterside App rewards-sandbox)
    target_link_options(${target} PRIVATE LINKER:-z,now)
endforeach()

# Debian wants its text files compressed at the highest level, with neither name nor time stamp in them.
function(tally_gzip source destination)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${destination} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(compressed_dir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed_dir})
tally_gzip(${packaging_dir}/changelog ${compressed_dir}/changelog.gz)

# The install components and the packages they become.
set(package_components counterside sandbox)
set(package_names counterside rewards-sandbox)
foreach(component package IN ZIP_LISTS package_components package_names)
    install(FILES ${packaging_dir}/copyright ${compressed_dir}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    tally_gzip(${packaging_dir}/man/${package}.1 ${compressed_dir}/${package}.1.gz)
    install(FILES ${compressed_dir}/${package}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tally-grove-counter)
set(CPACK_PACKAGE_VENDOR "Tally Grove")
set(CPACK_PACKAGE_CONTACT "Tally Grove <support@tallygrove.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${package_components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tally-grove-counter)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.tallygrove.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_COUNTERSIDE_PACKAGE_NAME counterside)
set(CPACK_DEBIAN_COUNTERSIDE_PACKAGE_SUGGESTS rewards-sandbox)
# The activity journal is a SQLite file: Qt loads its SQLite driver as a plugin, which dpkg-shlibdeps
# cannot see. Qt's own translations, for its standard dialogs, are files it reads at run time.
set(CPACK_DEBIAN_COUNTERSIDE_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-translations-l10n, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_COUNTERSIDE_DESCRIPTION "cashier's client of the Tally Grove rewards programme
The counter application of a merchant's customer rewards programme, used by
the cashier beside the point-of-sale system: find a customer, see the points
balance, contact details, rewards and recent purchases, redeem rewards, add or
remove points, enrol customers and print their enrollment receipts with a QR
code, and configure the point-of-sale integration, the receipt printer and
payments. Customers, points and rewards live on the rewards service, reached
over HTTPS; the shared secret of the workstation is kept in the keyring.")

set(CPACK_DEBIAN_SANDBOX_PACKAGE_NAME rewards-sandbox)
# Qt loads its SQLite driver as a plugin, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_SANDBOX_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_SANDBOX_DESCRIPTION "local rewards service for demos and trials of counterside
A stand-in for the Tally Grove rewards service: its whole HTTPS interface on
127.0.0.1 over a SQLite database, seeded on first start with a demo merchant,
its reward catalogue, point-of-sale integrations and twenty customers. It
makes its own certificate authority and prints the settings that point
counterside at it.")

include(CPack)
