// The input echo page with the pointer and text registries' events too.
var Module = typeof Module !== 'undefined' ? Module : {};
Module['arguments'] = ['--pointer', '--text'];
