#pragma once
// The sub-commands of qmqtool, one Cmd*.cpp file each, listed in main.cpp's table.
// Each takes the arguments after "qmqtool" (argv[0] is the sub-command's name) and returns
// the exit code: 0 success, 1 failure (one line on stderr), 2 wrong arguments.

int CmdRecords(int argc, char** argv);
int CmdTree(int argc, char** argv);
int CmdScramble(int argc, char** argv);
int CmdCat(int argc, char** argv);
int CmdLs(int argc, char** argv);
int CmdUnpack(int argc, char** argv);
int CmdPack(int argc, char** argv);
int CmdBuild(int argc, char** argv);

// gif FILE OUT.bmp: decodes the first image of FILE and writes the decoder's bitmap as a BMP.
int CmdGif(int argc, char** argv);

// search MANUAL_FOLDER TEXT [--full]: the search page's title or full-text search; one line
// per result row: title TAB path TAB page reference.
int CmdSearch(int argc, char** argv);

#ifdef QMQ_HAVE_EXPORT
// export MANUAL_FOLDER OUT_DIR [--epub FILE] [--force]: the manual as a static web site and,
// with --epub, an EPUB 3 book.
int CmdExport(int argc, char** argv);
#endif
