# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.

set(CPACK_PACKAGE_NAME glimmer)

install(TARGETS glimmerfold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET glimmerlist)
    install(TARGETS glimmerlist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(NOT WIN32)
    set(data ${CMAKE_SOURCE_DIR}/data)
    set(generated ${CMAKE_BINARY_DIR}/data)
    # The user units go where the user manager looks: lib/systemd/user under /usr (what
    # pkg-config's systemduserunitdir says on Debian), not under the multiarch libdir.
    set(GLIMMER_SYSTEMD_USER_UNIT_DIR lib/systemd/user
        CACHE STRING "Folder of the systemd user units, relative to the prefix")

    install(FILES ${data}/glimmerlist.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 16 32 48 64 128 256)
        install(FILES ${data}/icons/hicolor/${size}x${size}/apps/glimmerlist.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${data}/icons/hicolor/scalable/apps/glimmerlist.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # Files that name the installed program are written at install time, so they carry the
    # prefix the install really uses (`cmake --install --prefix P`, /usr in the package).
    install(CODE "
        set(GLIMMER_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        foreach(pair \"glimmerfold-autostart.desktop.in|${CMAKE_INSTALL_DATADIR}/glimmerfold/glimmerfold-autostart.desktop\"
                     \"systemd/glimmerfold.service.in|${GLIMMER_SYSTEMD_USER_UNIT_DIR}/glimmerfold.service\")
            string(REPLACE \"|\" \";\" pair \"\${pair}\")
            list(GET pair 0 from)
            list(GET pair 1 to)
            message(STATUS \"Installing: \${root}/\${to}\")
            configure_file(\"${data}/\${from}\" \"\${root}/\${to}\" @ONLY)
        endforeach()")
    install(FILES ${data}/systemd/glimmerfold.timer DESTINATION ${GLIMMER_SYSTEMD_USER_UNIT_DIR})

    # Manual pages and the package's changelog go in compressed, without a time stamp.
    find_program(GZIP gzip REQUIRED)
    set(compressed)
    foreach(page glimmerfold.1 glimmerlist.1)
        # The pages carry the project's version.
        configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${generated}/${page} @ONLY)
        add_custom_command(OUTPUT ${generated}/${page}.gz
                           COMMAND ${GZIP} -9nc ${generated}/${page} > ${generated}/${page}.gz
                           DEPENDS ${generated}/${page} VERBATIM)
        list(APPEND compressed ${generated}/${page}.gz)
    endforeach()
    configure_file(${data}/debian/changelog.in ${generated}/changelog.Debian @ONLY)
    add_custom_command(OUTPUT ${generated}/changelog.Debian.gz
                       COMMAND ${GZIP} -9nc ${generated}/changelog.Debian > ${generated}/changelog.Debian.gz
                       DEPENDS ${generated}/changelog.Debian VERBATIM)
    add_custom_target(glimmer-data ALL DEPENDS ${compressed} ${generated}/changelog.Debian.gz)
    install(FILES ${generated}/glimmerfold.1.gz ${generated}/glimmerlist.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${data}/debian/copyright ${generated}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
endif()

set(CPACK_PACKAGE_VENDOR "Glimmer developers")
set(CPACK_PACKAGE_CONTACT "Glimmer developers <glimmer-devel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random wallpaper changer and its picture list maker")
set(CPACK_STRIP_FILES ON)
if(NOT WIN32)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugins at run time, so shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xfconf, sway, qt6-wayland")
# The summary above is its first line; CPack indents these and turns the empty line into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "glimmerfold reads a list of pictures, draws one at random, renders it into a
bitmap, unchanged or as a mirror-tiled block, and makes it the desktop
wallpaper on GNOME, MATE, Cinnamon, XFCE, KDE Plasma, sway or a plain X
window manager. Run it at login or from the systemd user timer it ships.

glimmerlist, the List Maker, builds those lists: browse folders, add
pictures with a style, preview them full-screen and run a slideshow.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
