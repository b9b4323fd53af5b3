// The preference store's text in the page's local storage.
(function (web) {
  'use strict';
  web.storageGet = function (key) {
    try {
      var v = window.localStorage.getItem(key);
      return v === null ? '' : v;
    } catch (e) {
      return null;
    }
  };
  web.storageSet = function (key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  };
})(SumweaveWeb);
