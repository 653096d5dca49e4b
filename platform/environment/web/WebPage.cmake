# The program as a web page (./web.sh):
#   web_page(TARGET TITLE caption WIDTH pixels HEIGHT pixels ICON png)
# puts TARGET's .js and .wasm, Qt's loader, index.html and the icon into the
# page folder, build-web/page, which any static web server can serve. The
# desktop's fonts come with the page as resources, the very files the Linux
# program uses: Wine's Tahoma (fonts-wine) and Liberation Mono in the place of
# Courier New (fonts-liberation), which ./web.sh copies into WEB_FONTS_DIR.
set(WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where web_page() puts the page")
set(WEB_FONTS_DIR "" CACHE PATH "Where web_page() takes the fonts from")

function(web_page target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TITLE;WIDTH;HEIGHT;ICON" "")
    # The page passes environment variables (QT_SCALE_FACTOR for "#fit").
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE_DIR}
        QT_WASM_EXTRA_EXPORTED_METHODS ENV)

    set(fonts)
    foreach(entry tahoma.ttf:fonts-wine tahomabd.ttf:fonts-wine
                  LiberationMono-Regular.ttf:fonts-liberation LiberationMono-Bold.ttf:fonts-liberation)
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
    # Qt's loader, which index.html calls.
    configure_file(${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js ${WEB_PAGE_DIR}/qtloader.js COPYONLY)
endfunction()
