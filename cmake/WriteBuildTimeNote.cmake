# Writes the assembly source of the build time note (see BuildTimeNote.cmake).
#
#   cmake -DOUTPUT=<file.s> -P WriteBuildTimeNote.cmake
#
# string(TIMESTAMP) gives SOURCE_DATE_EPOCH when that is set, else the time now,
# as seconds since 1 January 1970 UTC.
if(NOT OUTPUT)
    message(FATAL_ERROR "WriteBuildTimeNote.cmake: set OUTPUT to the assembly file to write")
endif()
string(TIMESTAMP seconds "%s" UTC)
if(NOT seconds MATCHES "^[0-9]+$")
    message(FATAL_ERROR "WriteBuildTimeNote.cmake: the build time '${seconds}' is not a count of seconds")
endif()
set(note [=[
/* Build time of this executable: seconds since 1 January 1970, UTC. */
	.section .note.kestrova.buildtime,"a",%note
	.balign 4
	.4byte 9	/* name size: "Kestrova" and its closing zero */
	.4byte 8	/* description size */
	.4byte 1	/* type: build time */
	.asciz "Kestrova"
	.balign 4
	.8byte @seconds@
/* The note needs no executable stack. */
	.section .note.GNU-stack,"",%progbits
]=])
string(CONFIGURE "${note}" note @ONLY)
file(WRITE "${OUTPUT}" "${note}")
