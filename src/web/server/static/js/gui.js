// Shows or hides a block of a form as a check box is set or cleared.
function doOnOff(checkbox, id) {
    var element = document.getElementById(id);
    if (element) element.style.display = checkbox.checked ? "block" : "none";
}

function doRevOnOff(checkbox, id) {
    var element = document.getElementById(id);
    if (element) element.style.display = checkbox.checked ? "none" : "block";
}
