# What `cmake --install` puts under the prefix. The Debian package is built from debian/ by
# dpkg-buildpackage, which also installs the package's copyright, changelog and README.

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
    # What software centres list.
    install(FILES ${data}/org.example.glimmer.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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

    # Manual pages go in compressed, without a time stamp.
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
    add_custom_target(glimmer-data ALL DEPENDS ${compressed})
    install(FILES ${generated}/glimmerfold.1.gz ${generated}/glimmerlist.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

