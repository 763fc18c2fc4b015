#pragma once
// Control ids of template 130, Set Zoom Image Sizes: the template, the dialog and its tests name
// the controls from here.
namespace zoom_sizes_ids {
enum Control : int {
    LARGEST = 1064,
    WIDTH = 1065,
    HEIGHT = 1066,
    SMALLEST = 1067,
    APPLET = 1068,
    ORIGINAL = 1069,
    ARBITRARY = 1070,
    NO_RESIZE = 1071,
};
}   // namespace zoom_sizes_ids
