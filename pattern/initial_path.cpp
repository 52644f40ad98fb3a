/*
 * Builds the save dialog's starting folder from the working directory.
 */
#include "pattern/initial_path.h"

#include "platform/working_directory.h"

std::string PictureInitialPath() { return platform::WorkingDirectory() + "/output/"; }
