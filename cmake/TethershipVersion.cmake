# The game's version is written in one place: the newest entry of
# debian/changelog, whose first line reads
#   tethership (VERSION) DISTRIBUTION; urgency=...
# and whose entries each end in a line
#    -- NAME <EMAIL>  Tue, 15 Dec 2026 12:00:00 +0000
# This file reads the changelog and sets
#   TETHERSHIP_VERSION        the newest entry's version
#   TETHERSHIP_RELEASE_DATE   its date, as YYYY-MM-DD
#   TETHERSHIP_RELEASES_XML   every entry as an AppStream <release>, newest first
# and writes generated/tethership_version.h, which defines TETHERSHIP_VERSION
# for the code. A changed changelog makes CMake configure again.
# The tests run this file on their own changelogs as a script:
#   cmake -DTETHERSHIP_CHANGELOG=FILE -P TethershipVersion.cmake
# which writes generated/tethership_version.h and generated/releases.xml into
# the current folder.
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED TETHERSHIP_CHANGELOG)
    message(FATAL_ERROR "give the changelog with -DTETHERSHIP_CHANGELOG=FILE")
  endif()
else()
  # A project of the tree other than the top one (the fuzzers) names it.
  if(NOT DEFINED TETHERSHIP_CHANGELOG)
    set(TETHERSHIP_CHANGELOG "${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TETHERSHIP_CHANGELOG}")
endif()

file(STRINGS "${TETHERSHIP_CHANGELOG}" TETHERSHIP_CHANGELOG_LINES)

# Text made safe inside an XML element.
function(tethership_xml_escape result text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# "Tue, 15 Dec 2026 12:00:00 +0000" as 2026-12-15.
function(tethership_changelog_date result line)
  if(NOT line MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in the line \"${line}\"")
  endif()
  set(day "${CMAKE_MATCH_1}")
  set(month_name "${CMAKE_MATCH_2}")
  set(year "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${month_name}" month)
  if(month LESS 0)
    message(FATAL_ERROR "debian/changelog: \"${month_name}\" is no month, in \"${line}\"")
  endif()
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month "0${month}")
  endif()
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${result} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

# Each entry's version and date, and its change items ("  * ...", continued on
# lines indented further) as the release's description.
set(TETHERSHIP_VERSION "")
set(TETHERSHIP_RELEASES_XML "")
set(entry_version "")
set(entry_items_xml "")
set(item "")

# Ends the change item being read, adding it to the entry's list.
macro(tethership_end_item)
  if(NOT item STREQUAL "")
    tethership_xml_escape(item "${item}")
    string(APPEND entry_items_xml "          <li>${item}</li>\n")
    set(item "")
  endif()
endmacro()

foreach(line IN LISTS TETHERSHIP_CHANGELOG_LINES)
  if(line MATCHES "^([a-z0-9][a-z0-9.+-]*) \\(([^)]+)\\) ")
    if(NOT CMAKE_MATCH_1 STREQUAL "tethership")
      message(FATAL_ERROR "debian/changelog: an entry of \"${CMAKE_MATCH_1}\", not of tethership")
    endif()
    if(NOT entry_version STREQUAL "")
      message(FATAL_ERROR "debian/changelog: the entry of ${entry_version} has no closing \" -- \" line")
    endif()
    set(entry_version "${CMAKE_MATCH_2}")
    set(entry_items_xml "")
    set(item "")
    if(TETHERSHIP_VERSION STREQUAL "")
      set(TETHERSHIP_VERSION "${entry_version}")
    endif()
  elseif(line MATCHES "^  \\* (.*)$")
    tethership_end_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- ")
    if(entry_version STREQUAL "")
      message(FATAL_ERROR "debian/changelog: \"${line}\" closes no entry")
    endif()
    tethership_end_item()
    tethership_changelog_date(date "${line}")
    if(TETHERSHIP_RELEASES_XML STREQUAL "")
      set(TETHERSHIP_RELEASE_DATE "${date}")
    else()
      string(APPEND TETHERSHIP_RELEASES_XML "\n    ")
    endif()
    string(APPEND TETHERSHIP_RELEASES_XML "<release version=\"${entry_version}\" date=\"${date}\"")
    if(entry_items_xml STREQUAL "")
      string(APPEND TETHERSHIP_RELEASES_XML "/>")
    else()
      string(APPEND TETHERSHIP_RELEASES_XML ">\n"
             "      <description>\n"
             "        <ul>\n"
             "${entry_items_xml}"
             "        </ul>\n"
             "      </description>\n"
             "    </release>")
    endif()
    set(entry_version "")
  endif()
endforeach()

if(NOT entry_version STREQUAL "")
  message(FATAL_ERROR "debian/changelog: the entry of ${entry_version} has no closing \" -- \" line")
endif()
if(TETHERSHIP_VERSION STREQUAL "" OR TETHERSHIP_RELEASES_XML STREQUAL "")
  message(FATAL_ERROR "debian/changelog holds no complete entry")
endif()

set(TETHERSHIP_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/tethership_version.h.in"
               "${TETHERSHIP_GENERATED_DIR}/tethership_version.h" @ONLY)
if(CMAKE_SCRIPT_MODE_FILE)
  file(WRITE "${TETHERSHIP_GENERATED_DIR}/releases.xml" "${TETHERSHIP_RELEASES_XML}\n")
else()
  message(STATUS "tethership ${TETHERSHIP_VERSION} of ${TETHERSHIP_RELEASE_DATE}")
endif()
