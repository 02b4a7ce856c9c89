#pragma once

// Makes the program's built-in pictures and documents reachable under ":/"; safe to call often.
void RegisterPictures();
