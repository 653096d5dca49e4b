# The program as a web page (./web.sh):
#   web_page(TARGET TITLE caption WIDTH pixels HEIGHT pixels ICON png)
# puts TARGET's .js and .wasm, Qt's loader, index.html and the icon into the
# page folder, build-web/page, which any static web server can serve. The
# desktop's fonts come with the page as resources, the very files the Linux
# program uses: Wine's Tahoma (fonts-wine) and Liberation Mono in the place of
# Courier New (fonts-liberation), which ./web.sh copies into WEB_FONTS_DIR.
set(WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where web_page() puts the page")
set(WEB_FONTS_DIR "" CACHE PATH "Where web_page() takes the fonts from")
# Asyncify instruments only the functions of asyncify-only.txt: those that are
# on the stack when the input dialog's loop waits for the next event. OFF
# instruments every function, as Qt's link options alone would (a page three
# times the size; how the list is found again, with --profiling-funcs).
option(WEB_ASYNCIFY_LIST "Instrument for asyncify only the functions of platform/environment/web/asyncify-only.txt" ON)

# web_leave_out_resources(TARGET QRC...): Qt's resource objects that the page
# does not draw with are left out of TARGET's link. A static Qt links each of
# its resource files as an object of its own, with an initialiser that pulls
# the data in; without that object nothing refers to the data and the linker
# drops it. Each QRC names the resource file whose object is left out; that
# none is missing from this Qt is checked.
function(web_leave_out_resources)
    foreach(qrc IN LISTS ARGN)
        set(found FALSE)
        foreach(library IN ITEMS Widgets QWasmIntegrationPlugin Gui)
            foreach(index RANGE 1 8)
                set(resources Qt6::${library}_resources_${index})
                if(NOT TARGET ${resources})
                    continue()
                endif()
                get_target_property(configurations ${resources} IMPORTED_CONFIGURATIONS)
                get_target_property(objects ${resources} IMPORTED_OBJECTS_RELEASE)
                if(NOT objects MATCHES "/qrc_${qrc}_init\\.cpp\\.o")
                    continue()
                endif()
                set_property(TARGET ${resources} PROPERTY IMPORTED_OBJECTS "")
                foreach(configuration IN LISTS configurations)
                    set_property(TARGET ${resources} PROPERTY IMPORTED_OBJECTS_${configuration} "")
                endforeach()
                set(found TRUE)
            endforeach()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "This Qt links no resource object qrc_${qrc}_init.cpp.o")
        endif()
    endforeach()
endfunction()

function(web_page target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TITLE;WIDTH;HEIGHT;ICON" "")
    # The page passes environment variables (QT_SCALE_FACTOR for "#fit").
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE_DIR}
        QT_WASM_EXTRA_EXPORTED_METHODS ENV)

    set(fonts)
    # Of Liberation Mono the bold alone: the window sets Courier New in bold
    # only (the screen), and a file the page does not draw with is 100 kB
    # that every visit downloads.
    foreach(entry tahoma.ttf:fonts-wine tahomabd.ttf:fonts-wine LiberationMono-Bold.ttf:fonts-liberation)
        string(REPLACE ":" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 package)
        set(file ${WEB_FONTS_DIR}/${name})
        if(NOT EXISTS ${file})
            message(FATAL_ERROR "The web page needs ${file}: WEB_FONTS_DIR must hold ${name} "
                "of Debian's package ${package} (./web.sh puts it there)")
        endif()
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
        list(APPEND fonts ${file})
    endforeach()
    # Stored as they are: the server's gzip compresses the whole .wasm better
    # than each file alone.
    qt_add_resources(${target} "webfonts" PREFIX /webfonts FILES ${fonts} OPTIONS --no-compress)

    set(WEB_PAGE_TITLE "${arg_TITLE}")
    set(WEB_WINDOW_WIDTH ${arg_WIDTH})
    set(WEB_WINDOW_HEIGHT ${arg_HEIGHT})
    set(WEB_APP_NAME ${target})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/index.html.in ${WEB_PAGE_DIR}/index.html @ONLY)
    configure_file(${arg_ICON} ${WEB_PAGE_DIR}/icon.png COPYONLY)
    # Of Qt's own resources the page keeps the wasm platform's window
    # decorations and shaders. It leaves out the fonts that the platform
    # brings (DejaVu Sans and Sans Mono: the window draws with the fonts
    # above only), and the styles' standard icons, Fusion's and the macOS
    # style's dock and title bar buttons and the message box's Qt logo, which
    # no window of ours shows: together 1.4 MB that gzip hardly shrinks. Of
    # the standard icons the one that a window of ours shows, the error box's,
    # comes back in a resource of the page's own, at the path where Qt's
    # style looks for it (scripts/web/build-qt.sh keeps its files).
    web_leave_out_resources(wasmfonts qstyle qstyle1 qstyle_fusion qmessagebox)
    # QApplication registers two of them by name (LeftOutResources.cpp).
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LeftOutResources.cpp)
    set(icons)
    foreach(size 16 32 128)
        set(icon ${QT6_INSTALL_PREFIX}/share/reversedigits/critical-${size}.png)
        if(NOT EXISTS ${icon})
            message(FATAL_ERROR "The web page needs ${icon}, the error box's icon (scripts/web/build-qt.sh keeps it)")
        endif()
        list(APPEND icons ${icon})
    endforeach()
    qt_add_resources(${target} "erroricon" PREFIX /qt-project.org/styles/commonstyle/images
        BASE ${QT6_INSTALL_PREFIX}/share/reversedigits FILES ${icons} OPTIONS --no-compress)
    if(WEB_ASYNCIFY_LIST)
        set(list ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/asyncify-only.txt)
        target_link_options(${target} PRIVATE "SHELL:-sASYNCIFY_ONLY=@${list}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list})
    endif()

    # Qt's loader, which index.html calls.
    configure_file(${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js ${WEB_PAGE_DIR}/qtloader.js COPYONLY)
endfunction()
