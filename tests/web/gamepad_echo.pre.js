// The input echo page with the gamepad registry's events too.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['arguments'] = ['--gamepad'];
