# Where `cmake --install` lays the game out under its prefix, and the Debian package that CPack makes of it.
#
#   games/ladder                        the program, which finds the library through its run path
#   lib/games/ladder/libladder.so       the library, which finds the data folder relative to itself
#   share/ladder/                       ladder.jar and the bundle
#   share/applications, icons, metainfo, man/man6, doc/ladder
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

set_target_properties(ladder PROPERTIES INSTALL_RPATH "$ORIGIN/${library_from_program}")
install(TARGETS ladder RUNTIME DESTINATION ${program_destination})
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
add_custom_target(desktop_files ALL DEPENDS ${icons} ${installed}/ladder.6.gz ${installed}/changelog.gz)

install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg)
install(FILES ${installed}/applications/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${installed}/metainfo/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${installed}/ladder.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${installed}/changelog.gz ${desktop}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_PACKAGE_NAME ladder)
set(CPACK_PACKAGE_VENDOR "The Ladder developers")
set(CPACK_PACKAGE_CONTACT ${LADDER_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game of drawing lots down a ladder, in English and Korean")
# Its lines are the package's, as they are, so none is longer than 79 characters.
set(CPACK_PACKAGE_DESCRIPTION [[The players' names stand at the top of vertical lines, bridges join the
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${opened_packages}, libgl1, libegl1, libgl1-mesa-dri, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
include(CPack)
