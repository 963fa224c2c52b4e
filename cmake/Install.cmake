# Where `cmake --install` lays the game out under its prefix, and the two Debian packages that CPack makes of it.
#
# ladder, the game:
#   games/ladder, games/ladder-drive    the program, and its driver with no display; each finds the library through
#                                       its run path
#   lib/games/ladder/libladder.so       the library, which finds the data folder relative to itself
#   share/ladder/                       ladder.jar and the bundle
#   share/applications, icons, metainfo, man/man6, doc/ladder
# ladder-community-server, the server through which a group shares its sets:
#   bin/ladder-community-server         the server's command, which finds the schema relative to itself
#   share/ladder-community-server/      the schema, its numbered upgrades and the configuration's templates
#   share/man/man1, doc/ladder-community-server
#
# Two packages, as Debian splits a client from its server: a player needs no PostgreSQL server, which the server's
# package depends on, and the group's server needs no display, JVM or fonts, nor a build for its machine's
# architecture, since it is a script and SQL alone. The driver goes with the game: it is the game, run on the same
# library and bundle, and it is what plays a server's community without a display, as a group that checks its server
# from the server's own machine does.
#
# A build tree keeps all of them beside the executables, as before.

include(GNUInstallDirs)

set(LADDER_HOMEPAGE "https://ladder.example.org" CACHE STRING "The game's home page, which also serves its screenshots")
set(LADDER_MAINTAINER "The Ladder developers <ladder@example.org>" CACHE STRING "Who answers for the package")

set(program_destination games)
# Under games/, which also keeps CPack from calling ldconfig for a library that is nobody else's.
set(library_destination ${CMAKE_INSTALL_LIBDIR}/games/ladder)
set(data_destination ${CMAKE_INSTALL_DATADIR}/ladder)
cmake_path(RELATIVE_PATH data_destination BASE_DIRECTORY ${library_destination} OUTPUT_VARIABLE data_from_library)
cmake_path(RELATIVE_PATH library_destination BASE_DIRECTORY ${program_destination} OUTPUT_VARIABLE library_from_program)
set_property(SOURCE platform/engine/storage/FileUtils.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS LADDER_DATA_FROM_LIBRARY="${data_from_library}")

# Every rule that names no component is the game's.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

foreach(program IN ITEMS ladder ladder-drive)
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${library_from_program}")
    # As DT_RPATH, which comes before LD_LIBRARY_PATH, rather than DT_RUNPATH, which comes after it: the program takes
    # the library that it was built and installed with, never one of a build tree that LD_LIBRARY_PATH names, with that
    # tree's bundle and jars.
    target_link_options(${program} PRIVATE LINKER:--disable-new-dtags)
endforeach()
install(TARGETS ladder ladder-drive RUNTIME DESTINATION ${program_destination})
install(TARGETS ladder_library LIBRARY DESTINATION ${library_destination} NAMELINK_SKIP)
install(FILES ${PROJECT_BINARY_DIR}/ladder.jar DESTINATION ${data_destination})
install(DIRECTORY ${PROJECT_BINARY_DIR}/bundle DESTINATION ${data_destination})

# The desktop's own files, made beside the executables, in `installed/` with the paths that they are installed under.
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
set(installed ${PROJECT_BINARY_DIR}/installed)
set(app_id com.qorvex.ladder)

configure_file(${desktop}/${app_id}.metainfo.xml.in ${installed}/metainfo/${app_id}.metainfo.xml @ONLY)
configure_file(${desktop}/changelog.in ${installed}/changelog @ONLY)
file(COPY ${desktop}/${app_id}.desktop DESTINATION ${installed}/applications)

# The manual page is written from the table of options that `--help` prints.
add_custom_command(OUTPUT ${installed}/ladder.6.gz ${installed}/changelog.gz
    COMMAND ladder-manual ${PROJECT_VERSION} ${installed}/ladder.6
    COMMAND gzip --best --no-name --force --keep ${installed}/ladder.6 ${installed}/changelog
    DEPENDS ladder-manual ${installed}/changelog
    COMMENT "Writing the manual page"
    VERBATIM)
# The driver's and the server's, from what each prints for `--help`. The server's command is run by the name that it
# is installed under, which its text names.
set(server_command ${PROJECT_SOURCE_DIR}/scripts/community-server)
set(manual_from_help ${desktop}/manual-from-help)
add_custom_command(OUTPUT ${installed}/ladder-drive.6.gz
    COMMAND ${manual_from_help} $<TARGET_FILE:ladder-drive> 6 ${PROJECT_VERSION}
        "plays the ladder game with no display, by commands" ${installed}/ladder-drive.6
    COMMAND gzip --best --no-name --force ${installed}/ladder-drive.6
    DEPENDS ladder-drive ${manual_from_help}
    COMMENT "Writing the driver's manual page"
    VERBATIM)
add_custom_command(OUTPUT ${installed}/ladder-community-server.1.gz
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${server_command} ${installed}/ladder-community-server
    COMMAND ${manual_from_help} ${installed}/ladder-community-server 1 ${PROJECT_VERSION}
        "runs the community server of the ladder game" ${installed}/ladder-community-server.1
    COMMAND gzip --best --no-name --force ${installed}/ladder-community-server.1
    DEPENDS ${server_command} ${manual_from_help}
    COMMENT "Writing the server's manual page"
    VERBATIM)

# The hicolor theme's sizes, each drawn from the scalable icon, which is the one in the bundle.
set(icon ${PROJECT_SOURCE_DIR}/resources/art/res/app_Icon_256.svg)
set(icon_sizes 16 22 24 32 48 64 128 256 512)
foreach(size IN LISTS icon_sizes)
    set(png ${installed}/icons/${size}x${size}/${app_id}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${installed}/icons/${size}x${size}
        COMMAND rsvg-convert --width ${size} --height ${size} --output ${png} ${icon}
        DEPENDS ${icon}
        COMMENT "Drawing the ${size}-pixel icon"
        VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${icons} ${installed}/ladder.6.gz ${installed}/changelog.gz
    ${installed}/ladder-drive.6.gz ${installed}/ladder-community-server.1.gz)

install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg)
install(FILES ${installed}/applications/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${installed}/metainfo/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${installed}/ladder.6.gz ${installed}/ladder-drive.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${installed}/changelog.gz ${desktop}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The server's package: its command, what the command finds beside it (the schema, its upgrades and the templates of
# the server's configuration), and its manual page.
set(server_package ladder-community-server)
install(PROGRAMS ${server_command} DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${server_package} COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/community/server/schema.sql ${PROJECT_SOURCE_DIR}/community/server/pg_hba.conf
    ${PROJECT_SOURCE_DIR}/community/server/postgresql.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/${server_package}
    COMPONENT server)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/community/server/upgrades/ DESTINATION
    ${CMAKE_INSTALL_DATADIR}/${server_package}/upgrades COMPONENT server FILES_MATCHING PATTERN "*.sql")
install(FILES ${installed}/${server_package}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
install(FILES ${installed}/changelog.gz ${desktop}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${server_package}
    COMPONENT server)

# The packages that hold the files which the game opens by their path: the JVM and the jars of the Java half.
set(opened_files ${JAVA_JVM_LIBRARY})
string(REPLACE : ";" jars "${JAVA_LIBRARIES}")
list(APPEND opened_files ${jars})
set(opened_packages "")
foreach(file IN LISTS opened_files)
    execute_process(COMMAND dpkg-query --search ${file} OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
    string(REGEX MATCH "^[^:,]+" owner "${owner}")
    if(status EQUAL 0 AND owner)
        list(APPEND opened_packages ${owner})
    else()
        message(WARNING "${file} belongs to no Debian package, so the package cannot depend on it")
    endif()
endforeach()
list(REMOVE_DUPLICATES opened_packages)

# CPack's DEB generator rather than a debian/ folder: the install rules above already say what goes where, and
# dpkg-shlibdeps computes the dependencies of the binaries from them; a debian/ folder would say it all again, through
# a second build that the scripts and the tests do not share. Beside what the binaries link, the game needs the
# packages above, the GL drivers that SDL opens, the software one among them, and the fonts that it asks for.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_PACKAGE_NAME ladder)
set(CPACK_PACKAGE_VENDOR "The Ladder developers")
set(CPACK_PACKAGE_CONTACT ${LADDER_MAINTAINER})
# Each package's description is its own, the summary on its first line, with no summary of the project before it.
# Its lines are the package's, as they are, so none is longer than 79 characters.
set(CPACK_COMPONENT_GAME_DESCRIPTION [[game of drawing lots down a ladder, in English and Korean
The players' names stand at the top of vertical lines, bridges join the
lines at random, and each player walks down, crossing every bridge, to an
outcome. Two to a hundred players draw lots for a pass or a penalty, add
bridges of their own, and look back over the last 101 games.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LADDER_HOMEPAGE})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
list(JOIN opened_packages ", " opened_packages)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME ladder)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "${opened_packages}, libgl1, libegl1, libgl1-mesa-dri, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "speech-dispatcher, ${server_package}")

# The server runs on Debian's own PostgreSQL 15 and its cluster tools, and makes its certificates with openssl.
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME ${server_package})
set(CPACK_DEBIAN_SERVER_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION database)
set(CPACK_DEBIAN_SERVER_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS
    "postgresql-15, postgresql-client-15, postgresql-common, openssl")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS ladder)
set(CPACK_DEBIAN_SERVER_PACKAGE_SOURCE ladder)
set(CPACK_COMPONENT_SERVER_DESCRIPTION [[server through which players of the ladder game share their sets
One PostgreSQL 15 cluster, reached over TLS alone, with an account for each
player of a group and the rules of the shared sets in its schema. Run as root,
it is a cluster of the system's, made and run by the cluster tools and, where
systemd runs, started again at every boot; run as another user, it is held in
a folder of that user's.]])
include(CPack)
