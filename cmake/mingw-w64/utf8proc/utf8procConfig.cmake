# utf8proc for the cross build: Debian ships it for Linux only, so its one C file (with the
# Unicode tables it includes) is compiled here as a static library, from the source of the
# same version that scripts/windows-utf8proc puts into a cache folder (or PAARUNG_UTF8PROC_SOURCE).
if(NOT TARGET utf8proc::utf8proc)
    if(NOT PAARUNG_UTF8PROC_SOURCE)
        execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../../scripts/windows-utf8proc
                        OUTPUT_VARIABLE _paarung_utf8proc_source
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(PAARUNG_UTF8PROC_SOURCE ${_paarung_utf8proc_source} CACHE PATH
            "utf8proc's source for the Windows build (scripts/windows-utf8proc)")
    endif()
    enable_language(C)
    add_library(paarung_utf8proc STATIC ${PAARUNG_UTF8PROC_SOURCE}/utf8proc.c)
    target_include_directories(paarung_utf8proc SYSTEM PUBLIC ${PAARUNG_UTF8PROC_SOURCE})
    target_compile_definitions(paarung_utf8proc PUBLIC UTF8PROC_STATIC)
    add_library(utf8proc::utf8proc ALIAS paarung_utf8proc)
endif()
